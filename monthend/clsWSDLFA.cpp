/*
 * Checks the stored members, sends the declaration through the registered client on a worker
 * thread and turns the outcome into a signal for the window. The setters must have run before
 * UploadFile, which copies the members into locals, clears the PIN member and waits in a local
 * event loop. The PIN therefore serves one upload and has to be set again for the next, while the
 * other members stay. Signal number 0 stands for a client that cannot work or threw, 1 for a
 * failed check or an answer from the portal.
 */
#include "monthend/clsWSDLFA.h"

#include "Grundlagen/basLohn.h"
#include "monthend/Portalupload.h"

#include <QEventLoop>
#include <QThread>
#include <exception>

namespace {

const QString kFehler = QStringLiteral("Folgender Fehler ist aufgetreten:\r\n");

} // namespace

clsWSDLFA::clsWSDLFA(QObject* eltern) : QObject(eltern) {}

clsWSDLFA::~clsWSDLFA() { pinVergessen(); }

QString clsWSDLFA::CodeDerTransferart(long nummer)
{
    static const char* const codes[] = {"U30", "L1",  "JAHR_ERKL", "KOM", "RZ",  "UEB",  "SB",  "SBS",
                                        "IVF", "108", "108AB",     "U13", "FVAN", "ZEAN", "JAB", "KOMU"};
    // Numbers count from 1 and the table from 0: 16 reads codes[15], "KOMU", while 0 and 17 give a
    // null string.
    if (nummer < 1 || nummer > 16)
        return QString();
    return QString::fromLatin1(codes[nummer - 1]);
}

void clsWSDLFA::TransferArt(long nummer)
{
    const QString code = CodeDerTransferart(nummer);
    if (!code.isEmpty())
        m_transArt = code;
}

void clsWSDLFA::pinVergessen()
{
    m_benutzerPin.fill(u'\0');
    m_benutzerPin.clear();
}

bool clsWSDLFA::PflichtangabenPruefen()
{
    const std::pair<const QString*, const char*> angaben[] = {
        {&m_teilnehmerID, "TeilnehmerID"}, {&m_benutzerID, "BenutzerID"}, {&m_benutzerPin, "msBenutzerPIN"},
        {&m_transArt, "msTransArt"},       {&m_verwendung, "msVerwendung"}, {&m_xml, "msXMLFile"}};
    m_fehlendeAngabe.clear();
    for (const auto& [wert, name] : angaben)
        if (wert->trimmed().isEmpty())
            m_fehlendeAngabe = QString::fromLatin1(name);
    return m_fehlendeAngabe.isEmpty();
}

QString clsWSDLFA::GetVersion()
{
    QString grund;
    basLohn::MauszeigerSetzen(11);
    const QString v = Portalupload::Dienst().Version(&grund);
    basLohn::MauszeigerSetzen(0);
    if (v.isEmpty())
        emit TransaktionErr(0, kFehler + grund);
    return v;
}

bool clsWSDLFA::InstallOrvWebservice(bool)
{
    QString grund;
    if (!Portalupload::Dienst().Version(&grund).isEmpty())
        return true;
    emit TransaktionErr(0, grund);
    return false;
}

QString clsWSDLFA::UploadFile()
{
    // Reset before the check, so that a blank member does not leave the result of the previous
    // upload standing.
    m_angenommen = false;
    if (!PflichtangabenPruefen()) {
        emit TransaktionErr(1, m_fehlendeAngabe + QStringLiteral(" ist nicht vorhanden!"));
        return QString();
    }
    Portalupload::Zugang zugang{m_teilnehmerID, m_benutzerID, m_benutzerPin};
    pinVergessen();
    const QString art = m_transArt;
    const QChar modus = m_verwendung.at(0);
    const QString text = m_xml;
    Portalupload::Antwort antwort;
    std::exception_ptr fehler;
    const std::shared_ptr<Portalupload::Client> dienst = Portalupload::DienstTeilen();
    // The lambda works on this function's locals by reference, so the function may not return
    // before the thread has ended. An exception leaving the thread function would end the program,
    // hence it is carried over in `fehler`.
    QThread* faden = QThread::create([&] {
        try {
            antwort = dienst->Hochladen(zugang, art, modus, text);
        } catch (...) {
            fehler = std::current_exception();
        }
    });
    basLohn::MauszeigerSetzen(11);
    {
        QEventLoop schleife;
        connect(faden, &QThread::finished, &schleife, &QEventLoop::quit);
        faden->start();
        // User input stays queued during the wait, but timers and other events still run and can
        // call into the window.
        if (!faden->isFinished())
            schleife.exec(QEventLoop::ExcludeUserInputEvents);
        // Only after this may `antwort` and `fehler` be read and the thread object be deleted.
        faden->wait();
    }
    delete faden;
    basLohn::MauszeigerSetzen(0);
    // The copy of the PIN in the login data is given back overwritten.
    zugang.pin.fill(u'\0');
    if (fehler) {
        QString grund;
        try {
            std::rethrow_exception(fehler);
        } catch (const std::exception& f) {
            grund = QString::fromStdString(f.what());
        }
        emit TransaktionErr(0, kFehler + grund);
        return QString();
    }
    if (antwort.angenommen) {
        m_angenommen = true;
        emit TransaktionOK(1, antwort.meldungen);
        return antwort.meldungen;
    }
    // Refusal and acceptance both return the messages, so a caller tells them apart by Angenommen
    // or the signal.
    emit TransaktionErr(1, kFehler + antwort.meldungen);
    return antwort.meldungen;
}
