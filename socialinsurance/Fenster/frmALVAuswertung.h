#pragma once
// "ALV - Auswertung": on the first tab the unemployment-insurance evaluation of 2004 to 2007 per
// insurer account with its change notices, on the second the wage slips for refunded contributions
// per tax office. The rules, records and queuing live in socialinsurance/ALVAuswertung,
// ALVAenderungsmeldung and ALVLohnzettel; the window shows the lists and passes the choices on.
#include "Formulare/OrvFormular.h"
#include "socialinsurance/ALVLohnzettel.h"

#include <vector>

class QCheckBox;
class QPushButton;
class QTabWidget;
namespace vb { class FlexGrid; }

class frmALVAuswertung : public OrvFormular {
    Q_OBJECT
public:
    explicit frmALVAuswertung(QWidget* eltern = nullptr);
    // The help texts hold no topic of the evaluation: F1 does nothing.
    bool HatHilfethema() const override { return false; }

    static inline const QString kName = QStringLiteral("frmALVAuswertung");
    static inline const QString kTitel = QStringLiteral("ALV - Auswertung");

    // Evaluates the account of the selected insurer row and marks the first rows of the periods.
    void Lesen();
    // Makes the grid's last row current and colours its text blue.
    static void fgrZeileBlau(vb::FlexGrid* grid);

private:
    void kasseGeklickt();
    void alvDoppelklick();
    void aenderungsmeldungenErstellen();
    void drucken();
    void reiterGewechselt(int index);
    void finanzaemterLaden();
    void lohnzettelDienstnehmerLaden();
    void finanzamtGeklickt();
    void lohnzettelDoppelklick();
    void lohnzettelErstellen();
    void lohnzettelDrucken();
    ALVLohnzettel::Finanzamt gewaehltesFinanzamt() const;

    QTabWidget* m_tabALV = nullptr;
    vb::FlexGrid* m_fgrALV = nullptr;
    vb::FlexGrid* m_fgrKrankenkassen = nullptr;
    vb::FlexGrid* m_fgrDNLohnzettel = nullptr;
    vb::FlexGrid* m_fgrFinanzaemter = nullptr;
    QPushButton* m_cmdAenderungsmeldungen = nullptr;
    QPushButton* m_cmdDrucken = nullptr;
    QPushButton* m_cmdLohnzettelDrucken = nullptr;
    QPushButton* m_cmdLohnzettelErstellen = nullptr;
    QCheckBox* m_chkStorno = nullptr;
    std::vector<ALVLohnzettel::Listenzeile> m_liste;
};
