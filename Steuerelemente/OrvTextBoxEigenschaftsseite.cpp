/*
 * Builds a page of controls and carries values between them and a remembered selection of fields.
 * SelectionChanged loads the controls from the first field, user edits pass through aenderung,
 * which marks the page as changed and tells the host, and ApplyChanges copies the controls into
 * the selected fields. No edit reaches a field before ApplyChanges, and without an earlier
 * SelectionChanged there is nothing to write to. The flag m_laden keeps loading from counting as
 * editing.
 */
#include "OrvTextBoxEigenschaftsseite.h"

#include "Steuerelemente/OrvTextBox.h"
#include "platform/vb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

OrvTextBox* Feld(QWidget* parent, const QString& name, const QString& caption, int format, int laenge)
{
    auto* t = new OrvTextBox(parent);
    t->setObjectName(name);
    t->setTextfeldLeft(QStringLiteral("1215"));
    t->setCaption(caption);
    t->setEingabeFormat(format);
    // A length of 0 leaves the box at its own default limit.
    if (laenge > 0)
        t->setMaxLength(laenge);
    return t;
}

// Takes the number the text starts with and drops any fraction; an empty box gives 0.
int FuehrendeZahl(const QString& text) { return static_cast<int>(vb::Val(text)); }

} // namespace

// The controls are children of the page, so Qt deletes them with it. Their order of creation is
// also the tab order.
proTextbox::proTextbox(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Eigenschaften Orv-Textbox"));
    auto* raster = new QGridLayout(this);
    m_txt[3] = Feld(this, QStringLiteral("txt3"), QStringLiteral("&Caption"), vbEingabeNormal, 0);
    raster->addWidget(m_txt[3], 0, 0, 1, 2);

    auto* lblFormat = new QLabel(QStringLiteral("&Eingabeformat:"), this);
    m_comFormat = new QComboBox(this);
    m_comFormat->setObjectName(QStringLiteral("comFormat"));
    lblFormat->setBuddy(m_comFormat);
    // Format 8 is not offered on the property page.
    const char* namen[] = {"vbEingabeNormal", "vbEingabeNurZiffern", "vbEingabeBeträge", "vbEingabeNamen",
                           "vbEingabeGrossbuchstaben", "vbEingabeDatum", "vbEingabeUhrzeit",
                           "vbEingabeNurZifferMitNull"};
    // The position in the list is the format number: SelectionChanged selects by it and
    // ApplyChanges stores it. Choosing "5 - vbEingabeDatum" gives index 5 and so format 5; an
    // entry inserted or moved would store another format.
    for (int i = 0; i < 8; ++i)
        m_comFormat->addItem(QString::number(i) + QStringLiteral(" - ") + QString::fromUtf8(namen[i]));
    raster->addWidget(lblFormat, 1, 0);
    raster->addWidget(m_comFormat, 1, 1);

    m_chkEingabeErforderlich = new QCheckBox(QStringLiteral("EingabeErforderlich"), this);
    m_chkEingabeErforderlich->setObjectName(QStringLiteral("chkEingabeErforderlich"));
    m_chkDropDown = new QCheckBox(QStringLiteral("DropDownSchaltfläche"), this);
    m_chkDropDown->setObjectName(QStringLiteral("chkDropDownSchaltflaeche"));
    raster->addWidget(m_chkEingabeErforderlich, 2, 0);
    raster->addWidget(m_chkDropDown, 2, 1);

    m_txt[0] = Feld(this, QStringLiteral("txt0"), QStringLiteral("&Anzahl Komma"), vbEingabeNurZiffern, 3);
    m_txt[4] = Feld(this, QStringLiteral("txt4"), QStringLiteral("Max &Length"), vbEingabeNurZiffern, 3);
    // Limits are free text because a date field compares against texts such as 31.12.2008, whose
    // points a digits-only box would refuse.
    m_txt[1] = Feld(this, QStringLiteral("txt1"), QStringLiteral("M&ax Value"), vbEingabeNormal, 0);
    m_txt[2] = Feld(this, QStringLiteral("txt2"), QStringLiteral("M&in Value"), vbEingabeNormal, 0);
    raster->addWidget(m_txt[0], 3, 0, 1, 2);
    raster->addWidget(m_txt[4], 4, 0, 1, 2);
    raster->addWidget(m_txt[1], 5, 0, 1, 2);
    raster->addWidget(m_txt[2], 6, 0, 1, 2);

    auto* lblFehler = new QLabel(QStringLiteral("&Meldung bei Fehler:"), this);
    m_txtFehler = new QPlainTextEdit(this);
    m_txtFehler->setObjectName(QStringLiteral("txtFehler"));
    lblFehler->setBuddy(m_txtFehler);
    auto* lblKommentar = new QLabel(QStringLiteral("&Kommentar:"), this);
    m_txtKommentar = new QPlainTextEdit(this);
    m_txtKommentar->setObjectName(QStringLiteral("txtKommentar"));
    lblKommentar->setBuddy(m_txtKommentar);
    raster->addWidget(lblFehler, 7, 0, 1, 2);
    raster->addWidget(m_txtFehler, 8, 0, 1, 2);
    raster->addWidget(lblKommentar, 9, 0, 1, 2);
    raster->addWidget(m_txtKommentar, 10, 0, 1, 2);

    // All five slots must be filled by now, since each is connected here.
    for (OrvTextBox* t : m_txt)
        connect(t, &OrvTextBox::Change, this, &proTextbox::aenderung);
    connect(m_comFormat, &QComboBox::activated, this, &proTextbox::aenderung);
    connect(m_chkEingabeErforderlich, &QCheckBox::clicked, this, &proTextbox::aenderung);
    connect(m_chkDropDown, &QCheckBox::clicked, this, &proTextbox::aenderung);
    connect(m_txtFehler, &QPlainTextEdit::textChanged, this, &proTextbox::aenderung);
    connect(m_txtKommentar, &QPlainTextEdit::textChanged, this, &proTextbox::aenderung);
}

void proTextbox::aenderung()
{
    // Filling the message and comment boxes fires textChanged just as typing does; without this
    // check, selecting a field would mark the page as changed.
    if (m_laden)
        return;
    m_geaendert = true;
    emit geaendert();
}

void proTextbox::SelectionChanged(const QList<OrvTextBox*>& auswahl)
{
    // Stored as QPointer, so a field deleted while the page is open turns null instead of
    // dangling.
    m_auswahl.clear();
    for (OrvTextBox* t : auswahl)
        m_auswahl << t;
    // With nothing selected the controls keep their last values, and ApplyChanges has no field to
    // write them to.
    if (auswahl.isEmpty())
        return;
    const OrvTextBox* erstes = auswahl.first();
    m_laden = true;
    // A field of format 8 has no entry in the list: the list then shows none.
    m_comFormat->setCurrentIndex(erstes->EingabeFormat() < m_comFormat->count() ? erstes->EingabeFormat() : -1);
    m_chkEingabeErforderlich->setChecked(erstes->EingabeErforderlich());
    m_chkDropDown->setChecked(erstes->DropDownSchaltflaeche());
    m_txt[3]->setText(erstes->Caption());
    m_txt[0]->setText(QString::number(erstes->AnzahlKomma()));
    m_txt[4]->setText(QString::number(erstes->MaxLength()));
    m_txt[1]->setText(erstes->MaxValue().toString());
    m_txt[2]->setText(erstes->MinValue().toString());
    m_txtFehler->setPlainText(erstes->MeldungFehler());
    m_txtKommentar->setPlainText(erstes->KommentarText());
    m_laden = false;
}

// Writes all properties, not just the edited ones: with several fields selected, each also takes
// over the caption, limits and texts loaded from the first.
void proTextbox::ApplyChanges()
{
    for (const QPointer<OrvTextBox>& t : m_auswahl) {
        if (!t)
            continue;
        t->setCaption(m_txt[3]->Text());
        // Index -1 means the first field's format is not in the list; each field then keeps its
        // own format.
        if (m_comFormat->currentIndex() >= 0)
            t->setEingabeFormat(m_comFormat->currentIndex());
        t->setDropDownSchaltflaeche(m_chkDropDown->isChecked());
        t->setEingabeErforderlich(m_chkEingabeErforderlich->isChecked());
        t->setAnzahlKomma(FuehrendeZahl(m_txt[0]->Text()));
        t->setKommentarText(m_txtKommentar->toPlainText());
        t->setMaxValue(m_txt[1]->Text());
        t->setMeldungFehler(m_txtFehler->toPlainText());
        t->setMinValue(m_txt[2]->Text());
        t->setMaxLength(FuehrendeZahl(m_txt[4]->Text()));
    }
    // Reset even if no field was left to write; geaendert is not emitted for it.
    m_geaendert = false;
}
