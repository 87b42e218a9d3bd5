#pragma once
// "Telefonnummer und E-Mail-Adresse": how to reach the support team (help/Supportkontakt). No input;
// Esc or F4 closes it.
#include "Formulare/OrvFormular.h"

class QLabel;

class frmTelefon : public OrvFormular {
    Q_OBJECT
public:
    explicit frmTelefon(QWidget* eltern = nullptr);
    uint8_t HilfeKapitel() const override { return 8; }
    uint8_t HilfeAbschnitt() const override { return 1; }
    uint8_t HilfeThema() const override { return 3; }
};
