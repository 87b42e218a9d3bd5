// Tab 3 of the pay-type window: the treatment key table, for reading only.
#include "masterdata/Fenster/frmLohnarten.h"

#include "Formulare/Formularaufbau.h"
#include "Formulare/basScrolllisten.h"
#include "Grundlagen/basLohn.h"
#include "masterdata/LohnartenBeispiele.h"
#include "platform/FlexGrid.h"

#include <QLabel>

// Builds the key list and, below it, the labels for the treatment of the selected key. The labels
// start with their captions alone; LohnartenschluesselAnzeigen later replaces the whole text,
// caption included.
void frmLohnarten::schluesselAufbauen(Formularaufbau& a)
{
    a.Gruppe(QStringLiteral("fraLohnartenschlüssel"), QString());
    m_fgrSchluessel = a.Gitter(QStringLiteral("fgrLohnartenschlüssel"), {{QStringLiteral("Bezeichnung"), 11000}, {}});
    m_fgrSchluessel->setFormatString(QStringLiteral("<Bezeichnung|"));
    spaltenbreitenSetzen(m_fgrSchluessel, {{QStringLiteral("Bezeichnung"), 11000}, {}});
    a.Bezeichnung(Arrayname(QStringLiteral("lblBezeichnungen"), 0), QStringLiteral("1. Steuerrechtliche Behandlung:"));
    // Word wrap lets a long treatment text run over several lines. The builder is captured by
    // reference, so the lambda must not outlive this call.
    auto etikett = [&a](const QString& name, const QString& beschriftung) {
        auto* l = new QLabel;
        l->setWordWrap(true);
        return a.Steuerelement(l, name, beschriftung);
    };
    m_lblLohnsteuer = etikett(QStringLiteral("lblLohnsteuer"), QStringLiteral("Lohnsteuer:"));
    m_lblDBundDZ = etikett(QStringLiteral("lblDBundDZ"), QStringLiteral("DB und DZ:"));
    m_lblKommunalsteuer = etikett(QStringLiteral("lblKommunalsteuer"), QStringLiteral("Kommunalst.:"));
    m_lblJahressechstel = etikett(QStringLiteral("lblJahressechstel"), QStringLiteral("Jahressechstel:"));
    a.Bezeichnung(Arrayname(QStringLiteral("lblBezeichnungen"), 1), QStringLiteral("2. Beitragsrechtliche Behandlung:"));
    m_lblSV0 = etikett(Arrayname(QStringLiteral("lblSV"), 0), QStringLiteral("SV-pflichtig:"));
    m_lblSV1 = etikett(Arrayname(QStringLiteral("lblSV"), 1), QStringLiteral("Allg./SZ?:"));
    a.Bezeichnung(Arrayname(QStringLiteral("lblBezeichnungen"), 2), QStringLiteral("3. Sonstiges:"));
    m_lblSonstiges = etikett(QStringLiteral("lblSonstiges"), QString());
    a.Bezeichnung(QStringLiteral("lblQuelle3"), QStringLiteral("Angaben ohne Gewähr"));
    a.Ende();
}

void frmLohnarten::schluesselVerbinden()
{
    // Both signals are needed: RowColChange follows the keyboard as well, while Click also answers
    // on the row that is already current, where no change is reported.
    connect(m_fgrSchluessel, &vb::FlexGrid::Click, this, &frmLohnarten::LohnartenschluesselAnzeigen);
    connect(m_fgrSchluessel, &vb::FlexGrid::RowColChange, this, &frmLohnarten::LohnartenschluesselAnzeigen);
}

// The treatment is later looked up by row number alone, so the rows must keep the order of
// Schluesselzeilen. The tab after the name leaves the second column empty.
void frmLohnarten::schluesselFuellen()
{
    basScrolllisten::ListeVorbereiten(m_fgrSchluessel, -1);
    for (const LohnartenBeispiele::Schluesselzeile& z : LohnartenBeispiele::Schluesselzeilen())
        m_fgrSchluessel->AddItem(z.name + u'\t');
    basScrolllisten::ListeAbschliessen(m_fgrSchluessel, 1);
}

void frmLohnarten::LohnartenschluesselAnzeigen()
{
    // The texts now shown are handed over as the previous state, and all seven labels are then set
    // from the result. The initialiser is positional: its order must match the members of
    // Behandlung, or texts would land under the wrong heading.
    const LohnartenBeispiele::Behandlung vorher{m_lblLohnsteuer->text(), m_lblDBundDZ->text(), m_lblKommunalsteuer->text(),
                                                m_lblJahressechstel->text(), m_lblSV0->text(), m_lblSV1->text(),
                                                m_lblSonstiges->text()};
    // The allowance is formatted on each call, so the text follows the current value of
    // freibetrag().
    const auto b = LohnartenBeispiele::BehandlungZeigen(m_fgrSchluessel->Row(), basLohn::BetragFormatieren(freibetrag()), vorher);
    m_lblLohnsteuer->setText(b.lohnsteuer);
    m_lblDBundDZ->setText(b.dbUndDz);
    m_lblKommunalsteuer->setText(b.kommunalsteuer);
    m_lblJahressechstel->setText(b.jahressechstel);
    m_lblSV0->setText(b.sv0);
    m_lblSV1->setText(b.sv1);
    m_lblSonstiges->setText(b.sonstiges);
}
