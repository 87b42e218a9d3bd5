#pragma once
// "Zahlbeträge": the amounts to pay per health insurer, tax office and municipality after a
// voucher computation, with their total (monthend/Zahlbetragsliste), and their print. The voucher
// window hands over the payee amounts of its last computation; each hand-over fills the list anew.
#include "Formulare/OrvFormular.h"
#include "monthend/Zahlbetraege.h"

#include <optional>

class QPushButton;
namespace vb {
class FlexGrid;
}

class frmZahlbetraege : public OrvFormular {
    Q_OBJECT
public:
    explicit frmZahlbetraege(QWidget* eltern = nullptr);

    uint8_t HilfeKapitel() const override { return 7; }
    uint8_t HilfeAbschnitt() const override { return 0; }
    uint8_t HilfeThema() const override { return 6; }

    // Takes the payee amounts over and fills the list from them.
    void ZahlbetraegeSetzen(const Zahlbetraege& z);

private:
    void ZahlbetragslisteFuellen();
    void drucken();

    std::optional<Zahlbetraege> m_zahlbetraege;
    vb::FlexGrid* fgrZahlbetragsliste = nullptr;
    QPushButton* cmdDrucken = nullptr;
};
