#pragma once
// What the month calculation needs of its surroundings: the pay-line intake and the automatic
// special payments that run inside it, the pay slip preview, the store of a run and the reset of
// the payroll window, and the employee's employment kind. The payroll window implements them;
// tests hand in a small stand-in. The calculation itself reads and writes only the run's state.
class AbrechnungDienste {
public:
    virtual ~AbrechnungDienste() = default;
    // Takes the pay lines of the window into the month record (run with mAusBerechnung = 1).
    virtual void EingabenUebernehmen() = 0;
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

// A stand-in that does nothing: for the re-roll and for runs whose surroundings play no part.
class AbrechnungDiensteLeer : public AbrechnungDienste {
public:
    explicit AbrechnungDiensteLeer(int beschaeftigungsart = 0) : m_art(beschaeftigungsart) {}
    void EingabenUebernehmen() override {}
    void UZWRAutomatischAbrechnen() override {}
    void AbrechnungDrucken(int) override {}
    void AbrechnungSpeichern() override {}
    void FormularZuruecksetzen() override {}
    int DNBeschaeftigungsart(int) const override { return m_art; }

private:
    int m_art;
};
