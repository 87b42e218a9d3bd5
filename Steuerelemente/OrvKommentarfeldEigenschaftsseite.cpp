/*
 * Builds a small form with a line count and a caption, and copies its contents to the selected
 * comment lines. SelectionChanged fills the fields from the first selected line, edits then raise
 * the changed flag and the signal, and ApplyChanges writes both values to the whole selection and
 * clears the flag.
 */
#include "OrvKommentarfeldEigenschaftsseite.h"

#include "Steuerelemente/OrvKommentarfeld.h"
#include "Steuerelemente/OrvTextBox.h"
#include "platform/vb.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

proKommentarfeld::proKommentarfeld(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Eigenschaften Orv-Kommentarfeld"));
    auto* layout = new QVBoxLayout(this);
    m_zeilen = new OrvTextBox(this);
    m_zeilen->setObjectName(QStringLiteral("OrvTextBox1"));
    m_zeilen->setCaption(QStringLiteral("Anzahl Zeilen"));
    m_zeilen->setEingabeFormat(vbEingabeNurZiffern);
    m_zeilen->setMaxValue(QStringLiteral("20"));
    m_zeilen->setMaxLength(2);
    layout->addWidget(m_zeilen);
    auto* lbl = new QLabel(QStringLiteral("Kommentartext:"), this);
    layout->addWidget(lbl);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("Text1"));
    layout->addWidget(m_text);
    connect(m_zeilen, &OrvTextBox::Change, this, &proKommentarfeld::aenderung);
    connect(m_text, &QPlainTextEdit::textChanged, this, &proKommentarfeld::aenderung);
}

void proKommentarfeld::aenderung()
{
    if (m_laden)
        return;
    m_geaendert = true;
    emit geaendert();
}

void proKommentarfeld::SelectionChanged(const QList<OrvKommentarfeld*>& auswahl)
{
    m_auswahl.clear();
    for (OrvKommentarfeld* k : auswahl)
        m_auswahl << k;
    if (auswahl.isEmpty())
        return;
    // Filling the fields fires their change signals; while m_laden is on, aenderung ignores them,
    // so showing a selection does not count as an edit.
    m_laden = true;
    m_zeilen->setText(QString::number(auswahl.first()->AnzahlZeilen()));
    m_text->setPlainText(auswahl.first()->Caption());
    m_laden = false;
}

void proKommentarfeld::ApplyChanges()
{
    for (const QPointer<OrvKommentarfeld>& k : m_auswahl) {
        // A comment line deleted since it was selected leaves a null QPointer here and is passed
        // over.
        if (!k)
            continue;
        // A line count its field refuses (a refused key left another number) leaves the count as it was.
        if (!m_zeilen->TasteVerweigert())
            k->setAnzahlZeilen(static_cast<int>(vb::Val(m_zeilen->Text())));
        k->setCaption(m_text->toPlainText());
    }
    m_geaendert = false;
}
