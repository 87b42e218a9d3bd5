// The checks of the minimum-data edit dialog.
#include "socialinsurance/AvisoEingaben.h"

#include "masterdata/StammdatenRegeln.h"
#include "platform/vb.h"

#include <algorithm>

namespace AvisoEingaben {

namespace {

// Builds a failed result and leaves its versicherungsnummer empty, so the number to be stored
// comes back from a successful check alone.
Pruefung fehler(const char* meldung, const char* fokus, bool leeren = false)
{
    Pruefung p;
    p.ok = false;
    p.meldung = QString::fromUtf8(meldung);
    p.fokus = QString::fromUtf8(fokus);
    p.feldLeeren = leeren;
    return p;
}

} // namespace

bool BeschaeftigungstageUnrichtig(const QString& tage)
{
    // A text worth 0, such as an empty one or "0000", counts as no days and passes here.
    // EingabenPruefen turns it away beforehand when the casual box is ticked.
    if (!(vb::Val(tage) > 0))
        return false;
    // Reads the text in steps of two characters: "03041023" gives 3, 4, 10 and 23 and passes,
    // "0332" fails at 32.
    for (int i = 0; i < tage.size(); i += 2) {
        const double tag = vb::Val(tage.mid(i, 2));
        if (tag < 1 || tag > 31)
            return true;
    }
    // The loop alone would accept "031", as its parts "03" and "1" are both within 1 to 31; the
    // odd length is what rejects it.
    return tage.size() % 2 != 0;
}

Pruefung EingabenPruefen(const Eingaben& e, int abrechnungsjahr)
{
    const char* vnrFeld = "txtVersicherungsnummer";
    if (e.familienname.size() < 2)
        return fehler("Der Familienname ist zu kurz.", "txtFamilienname");
    if (e.vorname.size() < 2)
        return fehler("Der Vorname ist zu kurz.", "txtVorname");
    QString vnr = e.versicherungsnummer;
    if (!vnr.isEmpty()) {
        if (vnr.size() != 6 && vnr.size() != 10)
            return fehler("Bitte geben Sie die Versicherungsnummer sechs- bzw. zehnstellig ein!", vnrFeld);
        // The last two digits are read as a year of the 1900s. For accounting year 2005 "15" gives
        // 90 and passes, "14" gives 91 and is refused with the field emptied.
        if (abrechnungsjahr - (1900 + vb::Val(vnr.right(2))) > 90)
            return fehler("Geburtsjahr ungültig!", vnrFeld, true);
        if (vnr.size() == 6)
            vnr = QStringLiteral("0000") + vnr;
        // The birth date alone ("0000" in front) has no check digit yet; a pasted number with other
        // characters than digits has none that could be tested.
        const bool nurZiffern = std::all_of(vnr.begin(), vnr.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (!nurZiffern || (!vnr.startsWith(QStringLiteral("0000")) && !StammdatenRegeln::PruefzifferRichtig(vnr)))
            return fehler("Versicherungsnummer (Prüfsumme) unrichtig!", vnrFeld, true);
    }
    if (!e.arbeitsstaetteGewaehlt)
        return fehler("Sie haben keine Arbeitsstätte ausgewählt.", "comArbeitsstätte");
    // An empty number skips the whole block above and is refused here, so a missing workplace is
    // reported before it.
    if (vnr.isEmpty())
        return fehler("Sie müssen eine Versicherungsnummer erfassen.", vnrFeld);
    if (e.anmeldedatum.isEmpty())
        return fehler("Sie müssen ein Meldedatum erfassen.", "txtAnmeldedatum");
    // Zeros only name no day: a ticked box needs one.
    if (e.fallweise && (e.tage.isEmpty() || !(vb::Val(e.tage) > 0)))
        return fehler("Bei fallweisen Beschäftigungen müssen Sie Tage bekanntgeben.", "txtFallweise_Beschaeftigungstage");
    // Runs without regard to the box: days left in the field must be well formed even when casual
    // employment is not ticked.
    if (BeschaeftigungstageUnrichtig(e.tage))
        return fehler("Beschäftigungstage bei fallweiser Beschäftigung unrichtig eingegeben.",
                      "txtFallweise_Beschaeftigungstage");
    // The message is a QString and fehler takes a plain character text, so it is filled in
    // afterwards.
    if (!e.kontoVorhanden) {
        Pruefung p = fehler("", "comKrankenkassenkontonummer");
        p.meldung = kKeinKonto;
        return p;
    }
    Pruefung p;
    p.versicherungsnummer = vnr;
    return p;
}

} // namespace AvisoEingaben
