#pragma once
// The overviews of the times window filled from the rules and rows of masterdata/Zeitenuebersichten:
// registered with the window through its `Uebersichten`, and callable by its page handlers and
// prints. Each reads through a connection of its own, fills its grid prepared and finished by the
// list routines, and tells a failed read once, leaving the grid with its heading.
class frmZeiten;
namespace vb { class FlexGrid; }

namespace ZeitenUebersichten {

// Registers every overview below with the times window (the start calls it once).
void Registrieren();

void ArbeitszeitenFuellen(frmZeiten& f);
void JournalAlleFuellen(frmZeiten& f);
void UrlaubAlleAufzeichnungen(frmZeiten& f);
void UrlaubAktuellesJahr(frmZeiten& f);
void UrlaubAlleDN(frmZeiten& f);
void ZeitausgleichDNAnzeigen(frmZeiten& f);
void ZeitausgleichAlleAnzeigen(frmZeiten& f);
void KrankheitDNAnzeigen(frmZeiten& f);
void KrankheitAlleAnzeigen(frmZeiten& f);
void SonstigeLohnartenAnzeigen(frmZeiten& f);

} // namespace ZeitenUebersichten

// Blanks repeated values of column `spalte` in the grid's data rows; a run keeps its first.
void fgrWiederholungenEntfernen(vb::FlexGrid* fgr, int spalte);
