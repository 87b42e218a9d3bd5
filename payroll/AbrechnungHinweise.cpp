#include "payroll/AbrechnungHinweise.h"

#include <map>

namespace AbrechnungHinweise {

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

const QString kSZEintragen = U("Wenn Sie Sonderzahlungen abrechnen möchten, tragen Sie die Beträge bitte hier ein.");
const QString kSZGeben = U("Wenn Sie Sonderzahlungen abrechnen möchten, so geben Sie die Beträge bitte in die entsprechenden "
                           "Felder ein. Ohne Eingabe wird keine Sonderzahlung gerechnet.");

const std::map<int, QString>& texte()
{
    static const std::map<int, QString> t = {
        {1, U("Aktivieren Sie diese Einstellung, falls Sie den automatisch ermittelten Lohnst.%-Satz abändern möchten.")},
        {2, U("Soll der in Feld \"übrige nach § 3\" genannte Betrag SV-pflichtig oder SV-frei abgerechnet werden? "
              "Aktivieren Sie diese Einstellung, wenn der Betrag [SV-pflichtig] ist.")},
        {5, U("Aktivieren Sie - um aufzurollen - den zutreffenden Grund. ACHTUNG: Stammdaten müssen zuvor geändert werden!")},
        {6, U("ACHTUNG: Diese Schaltfläche löscht die Abrechnungen der markierten Monate.")},
        {7, U("Aktivieren Sie diese Schaltfläche nur, WENN es sich um Nachzahlungen für abgelaufende Kalenderjahre handelt "
              "(§ 67 Abs. 8 c)")},
        {8, U("Aktivieren Sie diese Schaltfläche nur, WENN Sie Vergleichssummen ausbezahlen (§ 67 Abs. 8 a).")},
        {9, U("Aktivieren Sie diese Schaltfläche nur, WENN Sie Nachzahlungen in einem Insolvenzverfahren ausbezahlen "
              "(§ 67 Abs. 8 g)")},
        {10, U("Nehmen Sie bitte die Eingaben bezüglich Lohn/Gehalt, Überstunden, Lohnarten etc. vor.")},
        {12, U("Möchten Sie eine Sonderzahlung abrechnen, so geben Sie bitte im entsprechenden Eingabefeld den gewünschten "
               "Betrag ein.")},
        {14, U("Orv-Lohn hat aufgrund der DN-Stammdaten sowie der vorgenommenen Eingaben obige Abrechnung erstellt. "
               "Kontrollieren Sie diese bitte und drucken Sie sie - wenn alles korrekt ist - aus. Ansonsten nehmen Sie auf den "
               "vorgelagerten Register die erforderlichen Änderungen vor.")},
        {20, U("Der Dienstnehmer erhält eine Bruttoabfertigung in der angegebenen Höhe.")},
        {21, U("Hier können Sie allgemeine Mitteilungen notieren, die [alle Dienstnehmer] erhalten sollen. Der Text wird am "
               "Ende der Abrechnung angeführt und erst nach Monatswechsel gelöscht.")},
        {22, U("Auf wieviele Monate Abfertigung hat der Dienstnehmer gesetzlichen Anspruch?")},
        {23, U("Der Betrag, mit dem der Sachbezug abgerechnet wird, wird den Stammdaten entnommen. Sie können den Betrag aber "
               "bei Bedarf abändern.")},
        {24, U("Der Stundensatz wird den Stammdaten entnommen. Sie können den Satz bei Bedarf abändern.")},
        {25, U("Mit welchem Stundensatz soll die Lohnart abgerechnet werden?")},
        {26, U("Prämien für Diensterfindungen werden bis zur Höhe eines zusätzlichen Sechstels mit dem festen Steuersatz "
               "besteuert. Geben Sie bitte den Bruttobetrag der Prämie ein.")},
        {27, U("Der automatisch ermittelte Durchschnittswert ist bei Bedarf abänderbar.")},
        {28, U("Der Exekutionsbetrag wird automatisch ermittelt. Wenn Sie diesen nicht übernehmen möchten, überschreiben Sie "
               "ihn bitte mit dem gewünschten Betrag.")},
        {30, kSZEintragen},
        {31, U("Sie können Ihrem Dienstnehmer diverse Mitteilungen auch auf dem Wege der Abrechnung zukommen lassen. Der Text "
               "wird auf dem Lohnzettel angedruckt.")},
        {34, U("Nennen Sie bitte den Betrag (Satz).")},
        {35, U("Wird eine freiwillige Abfindung gewährt, so geben Sie den Betrag bitte hier ein.")},
        {36, U("Nennen Sie die Höhe des Lohn/Gehaltes.")},
        {37, kSZEintragen},
        {38, U("Hat der Dienstnehmer im Abrechnungsmonat gebührenpflichtige Krankenscheine bezogen, so geben Sie bitte die "
               "Summe der Gebühren ein. Der Betrag wird vom Nettobezug einbehalten.")},
        {39, U("Haben Sie eine Kündigungsentschädigung abzurechnen, so geben Sie hier bitte den Gesamtbetrag ein.")},
        {40, U("Orv-Lohn merkt sich alle Lohnarten und die zuletzt berücksichtigten Sätze, die bei obigem Dienstnehmer "
               "vorkamen. Ergänzen Sie ZUTREFFENDENFALLS die Menge bzw. ändern Sie den Betrag ab.")},
        {41, U("Wenn Mehrarbeit abzurechnen ist, so geben Sie bitte die Anzahl der Mehrarbeitsstunden ein. Der Zuschlag wird "
               "nach den Stammdaten gerechnet.")},
        {42, U("Nur wenn Sie auch eine Menge eingeben, wird die Lohnart abgerechnet.")},
        {43, U("Geben Sie hier nur 1.) Nachzahlungen (für Vorjahre!) oder 2.) Vergleichssummen bzw. Nachzahlungen im "
               "Insolvenzverfahren ein. Wählen Sie darunter die zutreffende Art aus.")},
        {44, U("Auslandstätigkeiten bis zu 1 Monat Dauer werden wie andere Bezüge versteuert. Nur Tätigkeiten über 1 Monat "
               "sind unter den gesetzlichen Voraussetzungen steuerfrei.")},
        {45, U("Werden Beträge nach Paragraph 3 Ziffer 15 Einkommensteuergesetz ausbezahlt, so geben Sie den Betrag bitte "
               "hier ein. Diese Beträge sind bis zum gesetzlichen Höchstbetrag steuerfrei.")},
        {46, U("Werden Beträge nach Paragraph 3 Einkommensteuergesetz ausbezahlt, so geben Sie den Betrag bitte hier ein. "
               "Diese Beträge bleiben lohnsteuerfrei.")},
        {47, U("Haben Sie im Zusammenhang mit einer Auslandstätigkeit auch Sonderzahlung abzurechnen, so geben Sie den Betrag "
               "bitte hier ein.")},
        {48, kSZGeben},
        {49, U("Geben Sie bitte die Anzahl der Normalstunden ein, die dem Dienstnehmer in diesem Monat zu entlohnen sind.")},
        {50, U("Soll die Lohnart abgerechnet werden, so geben Sie bitte die Anzahl der Stunden ein.")},
        {53, U("Wechselt der Lehrling das Lehrjahr bzw. endet die Lehre im Abrechnungsmonat so geben Sie bitte die "
               "SV-Bemessungsgrundlage der VORIGEN SV-Gruppe ein, damit ORV-LOHN die Beitragsnachweisung richtig bilden kann.")},
        {54, U("Geben Sie bitte den selbst ermittelten SV-Betrag ein!")},
        {55, U("Wie hoch ist der SZ-Anteil der Kündigungsentschädigung?")},
        {56, U("Wie hoch ist der SZ-Anteil der Urlaubsentschädigung?")},
        {57, U("Nur bei Ein- bzw. Austritten muß (darf) der monatliche Zeitraum von 30 Tagen abgeändert werden.\"")},
        {58, U("Beinhaltet die Abrechnung neben der steuerfreien Auslandstätigkeit auch Tage im Inland, so geben Sie bitte die "
               "Anzahl der Tage der Auslandstätigkeit ein.")},
        {59, U("Nennen Sie die Anzahl der Tage, für die das zuvor genannte Teilentgelt geleistet wird.")},
        {60, U("Geben Sie bitte den Betrag ein, der als SV-pflichtiges Teilentgelt abgerechnet werden soll.")},
        {61, U("Geben Sie bitte den Betrag ein, der als SV-freies Teilentgelt abgerechnet werden soll.")},
        {62, U("Es stehen Ihnen zwei Zeilen für frei bezeichenbare Einbehalte zur Verfügung. Geben Sie bitte die Bezeichnung "
               "ein, die auf der Abrechnung erscheinen soll.")},
        {63, U("Sie können diese Zeile bei Bedarf umbenennen. (zB Bilanzgeld)")},
        {64, U("Nennen Sie die Anzahl der Überstunden, die der Dienstnehmer geleistet hat und die mit 50 % Zuschlag zu "
               "entlohnen sind.")},
        {65, U("Geben Sie bitte die Anzahl der geleisteten Überstunden ein, die STEUERFREI behandelt werden dürfen.")},
        {66, U("Tragen Sie bitte jene Überstunden ein, die STEUERPFLICHTIG gerechnet werden sollen.")},
        {67, U("Wieviele \"sonstige Überstunden\" sind abzurechnen. Die Trennung in steuerfreie und steuerpflichtige Stunden "
               "nimmt Orv-Lohn selbst vor.")},
        {68, U("Werden Überstunden über ein Überstundenpauschale abgegolten, so geben Sie bitte zuerst den steuerfreien Teil "
               "der Pauschale ein.")},
        {69, U("Geben Sie jetzt den steuerpflichtigen Teil der Pauschale ein.")},
        {70, U("Hat der Dienstnehmer unbezahlten Urlaub konsumiert, so tragen Sie bitte die fiktive SV-Bemessungsgrundlage "
               "für diese Zeit ein. Sie darf mit dem laufenden Bezug die Höchstbeitragsgrundlage nicht überschreiten.")},
        {71, kSZEintragen},
        {72, kSZGeben},
        {73, U("Gespeicherte Dienstnehmer sind mit der Nummer, dem Namen bzw. einem Teil des Namens aufrufbar.  F5 = "
               "Abänderung der Lohnsteuertage ermöglichen.")},
        {74, U("Sind Sachbezüge, Einbehalte etc. zu berücksichtigen, so geben Sie die Beträge bitte in die entsprechenden "
               "Felder ein.")},
        {78, U("Sie können Ausdrucke aller gespeicherten Abrechnungen erstellen oder einzelne Abrechnungen durch Doppelklick "
               "nochmals drucken.")},
        {83, U("Der Mitarbeitervorsorgebeitrag wird automatisch gerechnet. Mit diesem Feld können Sie die Bemessungsgrundlage "
               "bei Bedarf abändern.")},
        {84, U("Sie können hier das Service-Entgelt für die e-card eingeben.")},
        {85, U("Erfassen Sie hier die zurückbezahlten ALV-Beiträge des Jahres 2007, die mit dieser Abrechnung rückverrechnet "
               "werden.")},
        {86, U("Für bereits abgerechnete Zeiträume können Sie die Lohnsteuer neu berechnen lassen. [Abrechnungen aus "
               "Vormonaten können dann nicht mehr verändert werden!]")},
    };
    return t;
}

} // namespace

bool Text(int nummer, bool kostenstellenAktiv, QString& text)
{
    if (nummer == 0) {
        text.clear();
        return true;
    }
    if (nummer == 29) {
        text = U("Die Beträge der Einbehalte werden aus den Stammdaten gelesen, sind aber jederzeit abänderbar.");
        if (kostenstellenAktiv)
            text += U(" [F5= Kostenstellen-Zuweisungen anzeigen]");
        return true;
    }
    const auto it = texte().find(nummer);
    if (it == texte().end())
        return false;
    text = it->second;
    return true;
}

const std::vector<Feldhinweis>& Feldhinweise()
{
    static const std::vector<Feldhinweis> f = [] {
        std::vector<Feldhinweis> v;
        auto h = [&v](const char* name, int nummer, uint8_t thema) { v.push_back({U(name), nummer, thema}); };
        h("cmdAngestellte", 0, 0); h("cmdArbeiter", 0, 0); h("cmdDNNummer", 0, 0); h("txtAkontoSZ", 0, 0);
        h("chkSonstigeSZSVPflichtig", 0, 0); h("chkMitteilenUrlaub", 0, 9); h("chkMitteilen2Und3", 0, 9);
        h("chkAlleinverdiener", 5, 0); h("chkFreibetragsbescheid", 5, 0); h("chkKircheGewerkschaft", 5, 0);
        h("chkPendlerfreibetrag", 5, 0); h("chkSchwankungen", 5, 0);
        h("txtEinbehalte(*)", 29, 3);
        h("chkLstNeuberechnungOhneStammdatenAenderungen", 86, 0);
        h("chkLohnsteuerautomatikAbfertigung", 1, 3); h("chkSVPflichtigParagraph3", 2, 2);
        h("cmdLöschen", 6, 8); h("chkUmfang", 7, 6); h("optNachzahlungen", 7, 0);
        h("optNachzahlungenVergleich", 8, 0); h("optNachzahlungenInsolvenz", 9, 0);
        h("txtAbfertigung", 20, 4); h("txtAlleDN", 21, 9); h("txtAnzahlMonate", 22, 3);
        h("txtBetragSachbezug0", 23, 7); h("txtBetragNormalstunden", 24, 4);
        for (const char* n : {"txtBetragUrlaubsentgelt", "txtBetragKrankheit", "txtBetragUnfall", "txtBetragArztBehörden",
                              "txtBetragSchlechtwetter", "txtBetragDiffSchlechtwetter", "txtBetragZeitausgleichVerrechnen"})
            h(n, 25, 4);
        h("txtDiensterfindung", 26, 4); h("txtDurchschnittMitSZ", 27, 3); h("txtLohnsteuerprozentAbfertigung", 27, 3);
        h("txtEinmaligePrämie", 30, 0);
        h("txtMitteilungenÜbStdMehrarbeit", 31, 9); h("txtMitteilungenUrlaub", 31, 9); h("txtMitteilungenZeitausgleich", 31, 9);
        h("txtEPreis", 34, 3); h("txtFreiwilligeAbfindung", 35, 2);
        h("txtAnzahlStunden", 36, 2); h("txtStundenlohn", 36, 2); h("txtGehalt", 36, 2);
        h("txtJubiläumsgeld", 37, 1); h("txtKrankenscheingebühren", 38, 3); h("txtKündigungsentschädigung", 39, 2);
        h("txtLohnart", 40, 3); h("txtMehrarbeit", 41, 5); h("txtMenge", 42, 3);
        h("txtNachzahlungenVergleichssummen", 43, 0);
        h("txtAuslandstätigkeitBis1Monat", 44, 1); h("txtAuslandstätigkeitÜber1Monat", 44, 1);
        h("txtPar3Abs15", 45, 2); h("txtÜbrigePar3", 46, 2); h("txtSZAuslandstätigkeit", 47, 1); h("txtSonstigeSZ", 48, 1);
        h("txtNormalstunden", 49, 4);
        for (const char* n : {"txtUrlaubsentgelt", "txtKrankheit", "txtUnfall", "txtArztBehörden", "txtSchlechtwetter",
                              "txtDiffSchlechtwetter"})
            h(n, 50, 4);
        h("txtSVBemessungVorher", 53, 6); h("txtSVEinbehalten", 54, 0); h("txtSZAnteilKÜ", 55, 2); h("txtSZAnteilUE", 56, 2);
        h("txtTage", 57, 0); h("txtTageAuslandstätigkeit", 58, 1);
        h("txtTageTeilentgeltAngFrei", 59, 3); h("txtTageTeilentgeltAngPfl", 59, 3); h("txtTageTeilentgeltArbeiter", 59, 3);
        h("txtTeilentgeltAngestelltePfl", 60, 3); h("txtTeilentgeltAngestellteFrei", 61, 3); h("txtTextEinbehalt", 62, 3);
        h("txtTextSonstigeSZ", 63, 0); h("txtÜb50", 64, 5); h("txtÜb100frei", 65, 5); h("txtÜb200frei", 65, 5);
        h("txtÜb100pfl", 66, 5); h("txtÜb200pfl", 66, 5); h("txtÜbSonstige", 67, 5);
        h("txtÜberstundenpauschaleFrei", 68, 5); h("txtÜberstundenpauschalePflichtig", 69, 5);
        h("txtUnbezahlterUrlaub", 70, 4); h("txtUrlaubsablöse", 71, 1); h("txtUrlaubsentschädigung", 71, 2);
        h("txtUZ", 72, 1); h("txtWR", 72, 1); h("txtZuname", 73, 0);
        h("txtMitarbeitervorsorgebeitrag", 83, 10); h("txtEcardGebühren", 84, 3); h("txtALVRückverrechnung2007", 85, 0);
        return v;
    }();
    return f;
}

bool HinweisVon(const QString& steuerelement, int& nummer, uint8_t& thema)
{
    // An element of a control array ("txtEinbehalte(2)") finds the array's row or the bare name.
    const int klammer = steuerelement.indexOf(u'(');
    const QString basis = klammer > 0 ? steuerelement.left(klammer) : steuerelement;
    for (const Feldhinweis& f : Feldhinweise()) {
        if (f.steuerelement == steuerelement || f.steuerelement == basis
            || (klammer > 0 && f.steuerelement == basis + QStringLiteral("(*)"))) {
            nummer = f.nummer;
            thema = f.thema;
            return true;
        }
    }
    return false;
}

int Seitenhinweis(int seite)
{
    static const int h[] = {10, 74, 12, 5, 14, 78};
    return seite >= 0 && seite <= 5 ? h[seite] : 0;
}

Hilfestelle HilfestelleFuer(int seite, uint8_t thema)
{
    if (thema != 0)
        return {uint8_t(seite), thema};
    if (seite == 0)
        return {0, 1};
    if (seite == 5)
        return {4, 1};
    return {uint8_t(seite), 0};
}

int EinbehaltHinweis(int element, bool exekutionAutomatisch) { return element == 1 && exekutionAutomatisch ? 28 : 29; }

} // namespace AbrechnungHinweise
