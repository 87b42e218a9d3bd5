#pragma once
// What the month calculation needs of its surroundings: its messages, the pay-line intake and the
// automatic special payments that run inside it, the pay slip preview, the store of a run and the
// reset of the payroll window, and the employee's employment kind. The payroll window implements
// them; tests hand in a small stand-in. The calculation itself reads and writes only the run's
// state and never shows a message box.
#include "platform/MsgBox.h"

#include <QString>

// How a payroll step tells the user something in the middle of a run: a warning, a hint, a
// refused entry, or a question whose answer it needs. The payroll window shows each as a message
// box; a run without a window (the re-roll, the year-end runs) may stay silent, and tests record
// them.
class AbrechnungMeldungen {
public:
    virtual ~AbrechnungMeldungen() = default;
    // `stil` as for vb::MsgBox (buttons + icon); returns the answer (vb::vbOK, vb::vbYes, ...).
    virtual int Meldung(const QString& text, int stil) = 0;
};

class AbrechnungDienste : public AbrechnungMeldungen {
public:
    // Takes the pay lines of the window into the month record (run with mAusBerechnung = 1).
    // Returns false when an entry was refused: the refusal has gone out through Meldung and the
    // page and focus are requested; the calculation then stops without a result.
    virtual bool EingabenUebernehmen() = 0;
    // Computes the automatic holiday and Christmas bonus and the year's sixth again.
    virtual void UZWRAutomatischAbrechnen() = 0;
    // Draws the pay slip of the run: mode -1 the preview, a positive mode that many copies.
    virtual void AbrechnungDrucken(int modus) = 0;
    // Stores the run of the current employee and month in one transaction.
    virtual void AbrechnungSpeichern() = 0;
    // Empties the payroll window for the next employee and puts the focus into the surname.
    virtual void FormularZuruecksetzen() = 0;
    // The employment kind of the employee of the run as the employee index holds it.
    virtual int DNBeschaeftigungsart(int dnNummer) const = 0;
};

// A stand-in that does nothing and says nothing: for the re-roll and for runs whose surroundings
// play no part. A question gets the answer of its default button.
class AbrechnungDiensteLeer : public AbrechnungDienste {
public:
    explicit AbrechnungDiensteLeer(int beschaeftigungsart = 0) : m_art(beschaeftigungsart) {}
    int Meldung(const QString&, int stil) override { return vb::MsgBoxStandardantwort(stil); }
    bool EingabenUebernehmen() override { return true; }
    void UZWRAutomatischAbrechnen() override {}
    void AbrechnungDrucken(int) override {}
    void AbrechnungSpeichern() override {}
    void FormularZuruecksetzen() override {}
    int DNBeschaeftigungsart(int) const override { return m_art; }

private:
    int m_art;
};
