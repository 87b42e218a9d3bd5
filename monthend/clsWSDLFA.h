#pragma once
// The upload client as the windows use it: it holds the login data, the kind of submission, the
// mode and the declaration text, sends through the registered client (monthend/Portalupload) and
// reports the outcome through its two signals. The transfer runs off the user-interface thread;
// UploadFile waits for it with the events running and the hourglass shown.
//
// Nothing is downloaded, copied, registered or started on this system: the client is part of the
// program. InstallOrvWebservice only answers whether it can work (the transfer library loads and
// an https address of the portal is set) and says what is missing otherwise.
#include <QObject>
#include <QString>

class clsWSDLFA : public QObject {
    Q_OBJECT
public:
    explicit clsWSDLFA(QObject* eltern = nullptr);
    ~clsWSDLFA() override;

    void TeilnehmerID(const QString& wert) { m_teilnehmerID = wert; }
    void BenutzerID(const QString& wert) { m_benutzerID = wert; }
    void BenutzerPin(const QString& wert) { m_benutzerPin = wert; }
    // 1 to 16 by the table of codes (16 "KOMU"); any other value keeps the code.
    void TransferArt(long nummer);
    // Non-zero: production ("P"); 0: test ("T").
    void Top(long wert) { m_verwendung = wert != 0 ? QStringLiteral("P") : QStringLiteral("T"); }
    void XMLData(const QString& sFileXML) { m_xml = sFileXML; }
    bool RunInstall() const { return m_runInstall; }

    // The client's version text; "" (after TransaktionErr with the reason) when it cannot work.
    QString GetVersion();
    // True when the client can work; otherwise TransaktionErr says what is missing.
    bool InstallOrvWebservice(bool HideMsg = false);
    // Sends the text. Accepted: TransaktionOK with the portal's messages, which are returned.
    // Refused: TransaktionErr "Folgender Fehler ist aufgetreten:" with the portal's messages,
    // which are returned too. No answer or a failed member check: TransaktionErr, "" returned.
    QString UploadFile();
    // True when the last UploadFile was accepted by the portal.
    bool Angenommen() const { return m_angenommen; }
    // False with the member's text in FehlendeAngabe when a member is blank (the last one wins).
    bool PflichtangabenPruefen();
    QString FehlendeAngabe() const { return m_fehlendeAngabe; }
    QString Transferart() const { return m_transArt; }
    QString Verwendung() const { return m_verwendung; }

    static QString CodeDerTransferart(long nummer);

signals:
    void TransaktionOK(int iFunc, const QString& sText);
    void TransaktionErr(int iFunc, const QString& sText);

private:
    void pinVergessen();

    QString m_teilnehmerID;
    QString m_benutzerID;
    QString m_benutzerPin;
    QString m_transArt;
    QString m_verwendung;
    QString m_xml;
    bool m_runInstall = false;
    bool m_angenommen = false;
    QString m_fehlendeAngabe;
};
