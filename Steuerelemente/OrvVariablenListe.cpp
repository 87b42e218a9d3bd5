/*
 * Keeps a numbered list of texts with notes in a small control and edits it through a property
 * page. The vectors are one place longer than the count, so numbers 1 to m_anzahl index them
 * directly, and a change of the count must resize both. The page copies the first selected control
 * in SelectionChanged, follows edits through the fields' textChanged signals and writes back in
 * ApplyChanges. Its number field leads: the buttons merely set its text, and nrGeaendert then
 * shows the entry. AnzahlUebernehmen runs first there, so index checks see the current count.
 */
#include "Steuerelemente/OrvVariablenListe.h"

#include "platform/vb.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <cmath>

namespace {
constexpr int kTwipsProPixel = 15;
// Rounds to the nearest pixel at 15 twips each: 285 gives (285 + 7) / 15 = 19, while 7 gives 0 and
// 8 gives 1.
int px(int twips) { return (twips + kTwipsProPixel / 2) / kTwipsProPixel; }

QString textName(int i) { return QStringLiteral("Text(%1)").arg(i); }
QString hinweisName(int i) { return QStringLiteral("Hinweis(%1)").arg(i); }
} // namespace

// --- the control ------------------------------------------------------------------------------------------

OrvVariablenListe::OrvVariablenListe(QWidget* parent) : QWidget(parent)
{
    setFixedSize(sizeHint());
    // Qt does not clear the background of a widget with this attribute, so paintEvent has to fill
    // the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize OrvVariablenListe::sizeHint() const
{
    return QSize(px(315), px(285));
}

void OrvVariablenListe::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::WindowText));
    for (int y : {45, 90, 135, 180, 225})
        p.drawLine(px(45), px(y), px(270), px(y));
}

QString OrvVariablenListe::TextBereinigen(const QString& text)
{
    QString t = text.trimmed() == text ? text : text;
    // Blanks only (not every white space): the line ends are removed in their own steps below.
    qsizetype a = 0, e = t.size();
    while (a < e && t.at(a) == u' ')
        ++a;
    while (e > a && t.at(e - 1) == u' ')
        --e;
    t = t.mid(a, e - a);
    // Each step runs once, in this order: "a" TAB CR LF loses the line end and then the TAB, while
    // "a" CR LF TAB loses only the TAB and keeps its line end until Text cleans it again on
    // reading.
    if (t.endsWith(QStringLiteral("\r\n")))
        t.chop(2);
    if (t.endsWith(u'\r'))
        t.chop(1);
    if (t.endsWith(u'\n'))
        t.chop(1);
    if (t.endsWith(u'\t'))
        t.chop(1);
    return t;
}

QString OrvVariablenListe::Text(int Index) const
{
    if (Index < 0 || Index > m_anzahl)
        return QString();
    return TextBereinigen(m_texte[size_t(Index)]);
}

void OrvVariablenListe::setText(int Index, const QString& wert)
{
    if (Index >= 0 && Index <= m_anzahl)
        m_texte[size_t(Index)] = TextBereinigen(wert);
    emit EigenschaftGeaendert(QStringLiteral("Text"));
}

QString OrvVariablenListe::Hinweis(int Index) const
{
    if (Index < 0 || Index > m_anzahl)
        return QString();
    return m_hinweise[size_t(Index)];
}

void OrvVariablenListe::setHinweis(int Index, const QString& wert)
{
    if (Index >= 0 && Index <= m_anzahl)
        m_hinweise[size_t(Index)] = wert;
    emit EigenschaftGeaendert(QStringLiteral("Hinweis"));
}

void OrvVariablenListe::setAnzahl(int anzahl)
{
    // The lists have no negative places: a negative count is an empty list.
    m_anzahl = std::max(0, anzahl);
    // A count of 3 gives four places, 0 to 3. Shrinking drops the entries above the new count,
    // growing adds empty ones.
    m_texte.resize(size_t(m_anzahl) + 1);
    m_hinweise.resize(size_t(m_anzahl) + 1);
    emit EigenschaftGeaendert(QStringLiteral("Anzahl"));
}

QVariantMap OrvVariablenListe::EigenschaftenSpeichern() const
{
    QVariantMap bag;
    if (m_anzahl != 0)
        bag.insert(QStringLiteral("Anzahl"), m_anzahl);
    for (int i = 1; i <= m_anzahl; ++i) {
        const QString t = Text(i);
        if (!t.isEmpty())
            bag.insert(textName(i), t);
        if (!m_hinweise[size_t(i)].isEmpty())
            bag.insert(hinweisName(i), m_hinweise[size_t(i)]);
    }
    if (m_zuletzt != 0)
        bag.insert(QStringLiteral("Zuletzt"), m_zuletzt);
    return bag;
}

void OrvVariablenListe::EigenschaftenLaden(const QVariantMap& bag)
{
    // The count comes first, because setText and setHinweis store nothing above it. Each entry is
    // written even when its name is missing from the bag, so nothing of the former list remains.
    setAnzahl(bag.value(QStringLiteral("Anzahl"), 0).toInt());
    for (int i = 1; i <= m_anzahl; ++i) {
        setText(i, bag.value(textName(i)).toString());
        setHinweis(i, bag.value(hinweisName(i)).toString());
    }
    setZuletzt(bag.value(QStringLiteral("Zuletzt"), 0).toInt());
}

// --- the property page ------------------------------------------------------------------------------------

proVariablenListe::proVariablenListe(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("proVariablenListe"));
    setWindowTitle(Caption());
    setFixedSize(px(6120), px(2745));
    // Places a label to the left of a field: rechts is the field's left edge in twips, and the
    // label ends 4 pixels before it. adjustSize must come before the width is read.
    auto label = [this](const QString& name, const QString& text, int rechts, int oben) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->adjustSize();
        l->move(std::max(0, px(rechts) - l->width() - 4), px(oben) + 2);
        return l;
    };
    m_txtAnz = new QLineEdit(this);
    m_txtAnz->setObjectName(QStringLiteral("txtAnz"));
    m_txtAnz->setMaxLength(3);
    m_txtAnz->setGeometry(px(1395), px(45), px(420), px(285));
    label(QStringLiteral("lbl(1)"), QStringLiteral("Anzahl Variablen:"), 1395, 45);

    auto* linie = new QFrame(this);
    linie->setFrameShape(QFrame::HLine);
    linie->setGeometry(px(45), px(360) - 1, px(5940) - px(45), 2);

    m_txtNr = new QLineEdit(this);
    m_txtNr->setObjectName(QStringLiteral("txtNr"));
    m_txtNr->setGeometry(px(1035), px(450), px(420), px(285));
    label(QStringLiteral("lbl(2)"), QStringLiteral("Variable Nr.:"), 1035, 450);
    m_cmdVoriges = new QPushButton(QStringLiteral("<"), this);
    m_cmdVoriges->setObjectName(QStringLiteral("cmdVoriges"));
    m_cmdVoriges->setGeometry(px(1485), px(405), px(285), px(375));
    m_cmdNaechstes = new QPushButton(QStringLiteral(">"), this);
    m_cmdNaechstes->setObjectName(QStringLiteral("cmdNaechstes"));
    m_cmdNaechstes->setGeometry(px(1800), px(405), px(285), px(375));
    m_txtHinweis = new QLineEdit(this);
    m_txtHinweis->setObjectName(QStringLiteral("txtHinweis"));
    m_txtHinweis->setGeometry(px(3195), px(450), px(2760), px(285));
    label(QStringLiteral("lbl(3)"), QStringLiteral("Anmerkung:"), 3195, 450);
    m_txtText = new QPlainTextEdit(this);
    m_txtText->setObjectName(QStringLiteral("txtText"));
    m_txtText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtText->setGeometry(px(540), px(810), px(5415), px(1770));
    label(QStringLiteral("lbl(0)"), QStringLiteral("Text:"), 540, 810);

    // textChanged also fires when the program sets a text, so the buttons and SelectionChanged
    // reach these handlers too. The count is taken over when its editing finishes, not at each
    // keystroke: typing 12 passes through 1, which would drop the entries from 2 on.
    connect(m_txtAnz, &QLineEdit::textChanged, this, [this] { feldGeaendert(); });
    connect(m_txtAnz, &QLineEdit::editingFinished, this, [this] { AnzahlUebernehmen(); });
    connect(m_txtNr, &QLineEdit::textChanged, this, [this] {
        feldGeaendert();
        nrGeaendert();
    });
    connect(m_txtNr, &QLineEdit::editingFinished, this, [this] { nrVerlassen(); });
    connect(m_txtHinweis, &QLineEdit::textChanged, this, [this] {
        feldGeaendert();
        eintragGeaendert(false);
    });
    connect(m_txtText, &QPlainTextEdit::textChanged, this, [this] {
        feldGeaendert();
        eintragGeaendert(true);
    });
    connect(m_cmdNaechstes, &QPushButton::clicked, this, [this] {
        if (nummer() < m_anzahl)
            m_txtNr->setText(QString::number(nummer() + 1));
        m_txtNr->setFocus();
    });
    connect(m_cmdVoriges, &QPushButton::clicked, this, [this] {
        if (nummer() > 1)
            m_txtNr->setText(QString::number(nummer() - 1));
        m_txtNr->setFocus();
    });
    for (QWidget* w : {static_cast<QWidget*>(m_txtAnz), static_cast<QWidget*>(m_txtNr),
                       static_cast<QWidget*>(m_txtHinweis)})
        w->installEventFilter(this);
}

proVariablenListe::~proVariablenListe()
{
    // The fields outlive this part of the page: the base class deletes them, and the field that
    // has the focus loses it on the way and reports that its editing finished. Nothing of the page
    // may run then; what was not applied goes with the page.
    for (QWidget* w : std::initializer_list<QWidget*>{m_txtAnz, m_txtNr, m_txtHinweis, m_txtText,
                                                      m_cmdVoriges, m_cmdNaechstes}) {
        w->removeEventFilter(this);
        w->disconnect(this);
    }
}

int proVariablenListe::nummer() const
{
    // trunc cuts toward zero, so 2.7 means entry 2.
    return int(std::trunc(vb::Val(m_txtNr->text())));
}

void proVariablenListe::feldGeaendert()
{
    if (!m_laden)
        m_geaendert = true;
}

void proVariablenListe::AnzahlUebernehmen()
{
    const int wert = int(std::trunc(vb::Val(m_txtAnz->text())));
    // For a count of 0 or more this also ends the way back: setting the number field below leads
    // through nrGeaendert into this method again, when m_anzahl already holds the new count.
    if (wert == m_anzahl)
        return;
    m_anzahl = std::max(0, wert);
    m_texte.resize(size_t(m_anzahl) + 1);
    m_hinweise.resize(size_t(m_anzahl) + 1);
    // Cutting 5 entries to 3 while entry 5 is shown moves the number field to 3, which shows entry
    // 3. The controls keep their entries until ApplyChanges.
    if (nummer() > m_anzahl)
        m_txtNr->setText(m_txtAnz->text());
}

void proVariablenListe::nrGeaendert()
{
    AnzahlUebernehmen();
    const int nr = nummer();
    if (nr > 0 && nr <= m_anzahl) {
        // Showing the entry must not write the half-shown entry back into the lists.
        const QString text = m_texte[size_t(nr)];
        // Both values are copied before the first field is set, because setPlainText and setText
        // fire textChanged and eintragGeaendert then writes into the same places.
        const QString hinweis = m_hinweise[size_t(nr)];
        QString anzeige = text;
        // The editor separates lines by LF alone; eintragGeaendert puts the CR back, so "a" CR LF
        // "b" survives being shown.
        anzeige.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        m_txtText->setPlainText(anzeige);
        m_txtHinweis->setText(hinweis);
    }
}

void proVariablenListe::nrVerlassen()
{
    // A number that is too high is tolerated during typing and replaced by the count when the
    // field is left.
    if (nummer() > m_anzahl)
        m_txtNr->setText(m_txtAnz->text());
}

void proVariablenListe::eintragGeaendert(bool text)
{
    AnzahlUebernehmen();
    const int nr = nummer();
    // Entry 0 is never applied and the lists have no negative places: such edits go nowhere.
    if (nr < 1 || nr > m_anzahl)
        return;
    if (text) {
        QString t = m_txtText->toPlainText();
        t.replace(u'\n', QStringLiteral("\r\n"));  // the line ends the texts were written with
        m_texte[size_t(nr)] = t;
    } else {
        m_hinweise[size_t(nr)] = m_txtHinweis->text();
    }
}

void proVariablenListe::SelectionChanged(const QList<OrvVariablenListe*>& auswahl)
{
    // These are plain pointers that ApplyChanges uses later, so each control must live until the
    // selection is replaced.
    m_auswahl = auswahl;
    if (auswahl.isEmpty())
        return;
    OrvVariablenListe* erste = auswahl.first();
    // Filling the fields fires their textChanged signals; m_laden keeps that from marking the page
    // as changed. m_anzahl is set before the count field, so that AnzahlUebernehmen finds no
    // difference.
    m_laden = true;
    m_anzahl = erste->Anzahl();
    m_txtAnz->setText(QString::number(m_anzahl));
    // assign, unlike resize, also empties the places left from the control shown before.
    m_texte.assign(size_t(m_anzahl) + 1, QString());
    m_hinweise.assign(size_t(m_anzahl) + 1, QString());
    for (int i = 1; i <= m_anzahl; ++i) {
        m_texte[size_t(i)] = erste->Text(i);
        m_hinweise[size_t(i)] = erste->Hinweis(i);
    }
    if (erste->Zuletzt() > 0 && erste->Zuletzt() <= m_anzahl)
        m_txtNr->setText(QString::number(erste->Zuletzt()));
    else if (m_anzahl > 0)
        m_txtNr->setText(QStringLiteral("1"));
    nrGeaendert();  // the fields show the entry even when the number field kept its text
    m_laden = false;
}

void proVariablenListe::ApplyChanges()
{
    AnzahlUebernehmen();
    for (OrvVariablenListe* v : m_auswahl) {
        // The count must be set before the entries, or the control would not store those above its
        // old count.
        v->setAnzahl(m_anzahl);
        for (int i = 1; i <= m_anzahl; ++i) {
            v->setText(i, m_texte[size_t(i)]);
            v->setHinweis(i, m_hinweise[size_t(i)]);
        }
        v->setZuletzt(nummer());
    }
    m_geaendert = false;
}

bool proVariablenListe::eventFilter(QObject* obj, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        // Selecting waits for the event loop, so that a mouse press that gave the focus does not
        // undo it by placing the cursor. With feld as context the call is dropped if the field is
        // deleted first.
        if (auto* feld = qobject_cast<QLineEdit*>(obj))
            QTimer::singleShot(0, feld, [feld] { feld->selectAll(); });
    }
    return QWidget::eventFilter(obj, e);
}
