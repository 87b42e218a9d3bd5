#pragma once
// The employment certificate on one page: the form (captions, boxes, the rules of the pay table)
// and the values of the loaded employment and the window's statements. Draws on any OrvDrucker&,
// so the window hands its preview control and the tests read the recorded operations.
#include "socialinsurance/Arbeitsbescheinigung.h"

#include <QString>
#include <vector>

class OrvDrucker;

namespace ArbeitsbescheinigungDruck {

inline const QString kTageFehlen = QStringLiteral(
    "Sie haben die Anzahl der Tage, für welche Urlaubsentschädigung bezahlt wurde, nicht eingegeben!");
inline const QString kKuendigungsdatenFehlen = QStringLiteral(
    "Sie haben nicht angegeben, für welche Zeit die Kündigungsentschädigung gezahlt wurde.");
inline const QString kNichtVersichert = QStringLiteral("Der (die) Dienstnehmer(in) war nicht arbeitslosenversichert.");

// What the window holds when the page is drawn.
struct Eingaben {
    Arbeitsbescheinigung::Daten daten;
    int urlaubsersatzleistungArt = 2;
    int kuendigungsentschaedigungArt = 0;
    QString anzahlTage;
    QString kueVon, kueBis;
    QString endeEntgeltanspruch;
    QString bezuegeBezahltBis;
    QString austrittsgrund;
    QString teilzeitVon, teilzeitBis;
    std::vector<Arbeitsbescheinigung::Bezugszeile> bezuege;  // the pay grid as the user left it
};

enum class Pruefung { Ok, TageFehlen, KuendigungsdatenFehlen };
Pruefung Pruefen(const Eingaben& e);

// "Arbeiter(in)" for a workers' group, or an accident-only group with employment kind 6;
// "Angestellte(r)" otherwise.
QString Versichertenart(int dnSVGruppe, int letzteBeschaeftigungsart);

// The apprenticeship period "dd.mm.yyyy - dd.mm.yyyy": the end `ende`, 18 + 6 x d months back plus
// a day (d the first digit of `dauer`), not before the employment's start, the end not after the
// exit; empty without an end.
QString Lehrzeit(const QDate& ende, const QString& dauer, const QDate& beginn, const QDate& austritt);

// Draws the page on a started job (the employee is unpacked again) and ends it. Sets `alvText` of
// the data to the sentence of the uninsured when it was empty.
void Zeichnen(OrvDrucker& dru, Eingaben& e);

// The checks, the start of the job (preview or paper, portrait, Arial) and the page. False when a
// check failed (`pruefung` says which; nothing drawn) or the start refused (it told the user).
bool Drucken(OrvDrucker& dru, Eingaben& e, bool vorschau, Pruefung& pruefung);

} // namespace ArbeitsbescheinigungDruck
