/*
 * Composes the two kinds of employment letter, turns them into an editable document and prints the
 * result. DatenAusIndex gathers the employee, firm and date from the global tables into one Daten,
 * so that Zusammenstellen and its helpers work on their arguments alone. Zusammenstellen gives a
 * fixed array of lines, which Einfuegen writes as formatted paragraphs. Printing does not go back
 * to that array: Drucken takes the rich text of letterhead and letter as the caller passes it, so
 * edits made in between reach the paper.
 */
#include "accounts/Dienstzettel.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"
#include "data/basFirmenstammdaten.h"
#include "masterdata/StammdatenListen.h"
#include "masterdata/basStammdaten.h"
#include "masterdata/basStammdatenAuswahl.h"
#include "masterdata/clsArbeitsstaette.h"
#include "platform/Heute.h"
#include "platform/Rtf.h"
#include "platform/vb.h"
#include "print/basDrucker.h"
#include "Steuerelemente/OrvDrucker.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

namespace Dienstzettel {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A record with fewer fields than expected gives empty texts here instead of an index beyond the
// list.
QString feld(const QStringList& f, int i) { return i < f.size() ? f.at(i) : QString(); }

// A label, a TAB and the value (lines 9 to 20 of the start letter).
QString mitWert(const char* bezeichnung, const QString& wert)
{
    return basLohn::MitTab(QString::fromUtf8(bezeichnung)) + wert;
}

} // namespace

QString Zahltag(const QString& einstellungen, bool folgemonat)
{
    const QString tag = vb::Mid(einstellungen, 87, 2);
    // The two characters go into the text as stored: "15" gives "15. des Monats". "00" or blanks
    // have the value 0 and fall through to the last day of the month.
    if (vb::Val(tag) > 0)
        return tag + (folgemonat ? QStringLiteral(". des Folgemonats") : QStringLiteral(". des Monats"));
    return folgemonat ? QStringLiteral("Letzten des Folgemonats") : QStringLiteral("Letzten des Monats");
}

QString Urlaubsanspruch(double wert)
{
    if (wert == 0)
        return QString();
    return basLohn::BetragFormatieren(wert) + (wert > 50 ? QStringLiteral(" Stunden") : QStringLiteral(" Tage"));
}

QDate Vorsorgebeginn(const QString& diverses, int beschaeftigungNummer, int abrechnungsjahr)
{
    if (abrechnungsjahr <= 2002)
        return {};
    QString f = vb::Split(diverses, QStringLiteral("#")).value(2);
    // The leading "M" is required: a field without it becomes empty and ends at the length test
    // below.
    f = f.startsWith(u'M') ? f.mid(1) : QString();
    if (f.size() <= 5)
        return {};
    QDate beginn;
    const QStringList eintraege = vb::Split(f, QStringLiteral("*"));
    // An item counts when a star follows it. "1+37700*2+37900*" splits into "1+37700", "2+37900"
    // and an empty piece, and the loop stops before that last piece.
    for (int i = 0; i + 1 < eintraege.size(); ++i) {
        const QStringList teile = vb::Split(eintraege.at(i), QStringLiteral("+"));
        if (static_cast<int>(vb::Val(teile.value(0))) != beschaeftigungNummer)
            continue;
        const double tag = vb::Val(teile.value(1));
        // The loop runs on after a match, so a later item of the same employment replaces the
        // date, and a later day number of 0 takes an earlier date back to null.
        beginn = tag != 0 ? basSubAllg::ZahlAlsDatum(tag) : QDate();
    }
    return beginn;
}

double UrlaubsanspruchAusAnspruechen(const QString& ansprueche, int beschaeftigungNummer, int abrechnungsjahr)
{
    int jahr = 0;
    double wert = 0;
    for (const auto& a : StammdatenListen::AnspruecheLesen(ansprueche)) {
        const double urlaub = a.werte[3];
        // Records may come in any order: the year found so far only moves forward. With 25 for
        // 2001, 30 for 2003 and 36 for 2005, the payroll year 2004 gives 30. Of two records for
        // the same year the later one in the list wins, because the comparison is >=.
        if (a.beschaeftigungNummer == beschaeftigungNummer && a.jahr <= abrechnungsjahr && urlaub != 0
            && a.jahr >= jahr) {
            jahr = a.jahr;
            wert = urlaub;
        }
    }
    return wert;
}

Brief Zusammenstellen(int art, const Daten& d)
{
    Brief b{};
    for (int i = 0; i <= 22; ++i)
        b[i].schriftgroesse = 11;
    const QString einstellungen = feld(d.allgemein, 0);
    const QString anrede = feld(d.allgemein, 8);
    const QString titel = feld(d.allgemein, 7);

    b[0].text = anrede + kCrLf;
    b[0].tabulator = 5500;
    b[1].text = d.nameMitTitel;
    b[1].schriftstil = 1;
    b[3].text = feld(d.allgemein, 4);
    b[4].text = feld(d.allgemein, 2) + u' ' + feld(d.allgemein, 3) + kCrLf;
    b[5].text = QStringLiteral("\t") + d.firmaOrt + QStringLiteral(", ") + basLohn::DatumFormatieren(d.heute) + kCrLf
                + QStringLiteral("\tDVR-Nr.: ") + vb::Format(static_cast<double>(d.firmaDVRNummer), QStringLiteral("0000000"))
                + kCrLf + kCrLf + kCrLf + kCrLf;
    b[6].text = (anrede == QLatin1String("Frau") ? QStringLiteral("Sehr geehrte Frau ") : QStringLiteral("Sehr geehrter Herr "))
                + (titel.isEmpty() ? QString() : titel + u' ') + d.zuname + QStringLiteral("!") + kCrLf;

    if (art == 1) {
        b[7].text = QStringLiteral("Der mit Ihnen abgeschlossene Dienstvertrag wird einvernehmlich wie folgt abgeändert:")
                    + kCrLf + kCrLf;
        for (int i = 8; i <= 11; ++i)
            b[i].text = kCrLf;
        b[12].text = QStringLiteral("Wir ersuchen um Kenntnisnahme.") + kCrLf + kCrLf;
        b[13].text = QStringLiteral("Mit freundlichen Grüßen");
        b[14].text = d.firmenname;
        b[14].schriftstil = 1;
        return b;
    }

    b[7].text = QStringLiteral("Im beiderseitigen Einvernehmen überreichen wir Ihnen folgenden") + kCrLf;
    b[8].text = QStringLiteral("Dienstzettel") + kCrLf;
    b[8].ausrichtung = 2;
    b[8].schriftgroesse = 18;
    b[8].schriftstil = 2;
    const QString datum = QStringLiteral("dd.mm.yyyy");
    b[9].text = mitWert("Beginn des Dienstverhältnisses:", vb::Format(d.eintritt, datum));
    b[10].text = mitWert("Ende des Dienstverhältnisses:",
                         d.austritt.isValid() ? vb::Format(d.austritt, datum) : QStringLiteral("---"));
    b[11].text = mitWert("Kündigungsfrist:", QString());
    QString arbeitsort;
    // The key has the form that ArbeitsorteLesen builds: workplace 3 is looked up as "ID3". A
    // workplace missing from the map leaves the value empty but keeps the label.
    if (vb::Val(feld(d.allgemein, 13)) > 0)
        arbeitsort = d.arbeitsorte.value(QStringLiteral("ID") + feld(d.allgemein, 13));
    b[12].text = mitWert("gewöhnlicher Arbeitsort:", arbeitsort);
    b[13].text = mitWert("Gehalt-/Lohnschema:", QString());
    b[14].text = mitWert("vorgesehene Verwendung:", feld(d.allgemein, 6));
    double anfangsbezug = basLohn::ZahlAusText(feld(d.allgemein, 14));
    // Field 15 stands in when field 14 holds no positive amount.
    if (!(anfangsbezug > 0))
        anfangsbezug = basLohn::ZahlAusText(feld(d.allgemein, 15));
    b[15].text = mitWert("Anfangsbezug:", basLohn::BetragFormatieren(anfangsbezug));
    b[16].text = mitWert("Entgelt fällig am:", Zahltag(einstellungen, d.folgemonat));
    b[17].text = mitWert("Urlaubsanspruch:", Urlaubsanspruch(d.urlaubsanspruch));
    b[18].text = mitWert("monatliche Arbeitszeit:", vb::CStrSingle(d.stundenMonatlich) + QStringLiteral(" Stunden"));
    b[19].text = mitWert("zugrundeliegender Kollektivvertrag:", feld(d.allgemein, 16));
    const QDate vorsorge = Vorsorgebeginn(d.diverses, d.beschaeftigungNummer, d.abrechnungsjahr);
    b[20].text = mitWert("Mitarbeitervorsorgebeitrag ab:", vorsorge.isValid() ? vb::Format(vorsorge, datum) : QString())
                 + kCrLf + kCrLf;
    for (int i = 9; i <= 20; ++i)
        b[i].tabulator = 3800;
    b[21].text = QStringLiteral("Wir ersuchen um Kenntnisnahme.") + kCrLf + kCrLf;
    b[22].text = QStringLiteral("Mit freundlichen Grüßen");
    b[23].text = d.firmenname;
    b[23].schriftstil = 1;
    return b;
}

Daten DatenAusIndex(int dnNummer, int firma, const QDate& eintritt, const QDate& austritt, double stundenMonatlich,
                    const QMap<QString, QString>& arbeitsorte, bool folgemonat)
{
    Daten d;
    d.nameMitTitel = basStammdaten::DNNameMitTitel(dnNummer, 60, false);  // unpacks the employee
    // gDNAllgemein, gDNDiverses and gDNAnsprueche hold the employee unpacked last. The name call
    // above has to stay first, or the letter would mix one employee's name with another's data.
    d.allgemein = gDNAllgemein.split(u'#');
    d.zuname = gDNZuname.at(static_cast<size_t>(dnNummer));
    d.diverses = gDNDiverses;
    d.beschaeftigungNummer = gDNBeschaeftigungNummer.at(static_cast<size_t>(dnNummer));
    d.eintritt = eintritt;
    d.austritt = austritt;
    d.stundenMonatlich = stundenMonatlich;
    d.arbeitsorte = arbeitsorte;
    d.urlaubsanspruch = UrlaubsanspruchAusAnspruechen(gDNAnsprueche, d.beschaeftigungNummer, gAbrechnungsjahr);
    // A firm index outside the tables falls back to entry 0 rather than reading past the arrays.
    const size_t f = static_cast<size_t>(firma >= 0 && firma < kFirmenzeilen ? firma : 0);
    d.firmaOrt = gFirmaOrt.at(f);
    d.firmaDVRNummer = gFirmaDVRNummer.at(f);
    d.firmenname = gFirmenname.at(f);
    d.heute = vb::Heute();
    d.abrechnungsjahr = gAbrechnungsjahr;
    d.folgemonat = folgemonat;
    return d;
}

QMap<QString, QString> ArbeitsorteLesen()
{
    QMap<QString, QString> orte;
    for (const clsArbeitsstaette& a : ArbeitsstaettenLesen())
        orte.insert(QStringLiteral("ID") + QString::number(a.ID()), a.Ort());
    return orte;
}

void Einfuegen(QTextDocument& dokument, const Brief& brief)
{
    dokument.clear();
    QTextCursor c(&dokument);
    int tabulator = 0;  // stays in force until a line sets another
    for (const Zeile& z : brief) {
        c.movePosition(QTextCursor::End);
        QTextBlockFormat absatz = c.blockFormat();
        // The formats are set on the empty last paragraph before the text goes in, so paragraphs
        // opened by line breaks inside the text take them over too.
        absatz.setAlignment(z.ausrichtung == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
        if (z.tabulator > 0)
            tabulator = z.tabulator;
        rtf::TabulatorSetzen(absatz, tabulator);
        c.setBlockFormat(absatz);
        QTextCharFormat zeichen;
        zeichen.setFontFamilies({dokument.defaultFont().family()});
        zeichen.setFontPointSize(z.schriftgroesse > 0 ? z.schriftgroesse : 11);
        // Style 1 and style 2 are both bold; style 2 adds the underline.
        zeichen.setFontWeight(z.schriftstil > 0 ? QFont::Bold : QFont::Normal);
        zeichen.setFontUnderline(z.schriftstil == 2);
        c.setCharFormat(zeichen);
        QString text = z.text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        c.insertText(text + u'\n', zeichen);
    }
}

bool Drucken(OrvDrucker& dru, const QString& briefkopf, const QString& brief)
{
    uint8_t darstellung = 90;
    if (!basDrucker::DruckBeginnen(dru, false, 0, 0, darstellung))
        return false;
    dru.setCurrentY(20);
    dru.RTFPrint(briefkopf, 25, dru.CurrentY(), dru.PageWidth() - 190, 40, 20);
    dru.setCurrentY(dru.CurrentY() + 10);
    // The top of the letter is taken from CurrentY after the letterhead has been printed, so the
    // order of the two RTFPrint calls matters.
    dru.RTFPrint(brief, 25, dru.CurrentY(), dru.PageWidth() - 190, 11, 20);
    return dru.Ende();
}

int ExemplareDrucken(OrvDrucker& dru, const QString& briefkopf, const QString& brief, int exemplare)
{
    int auftraege = 0;
    // A copy that fails does not end the loop: the next copies are still tried, and the result
    // counts those that went through.
    for (int i = 0; i < exemplare; ++i)
        auftraege += Drucken(dru, briefkopf, brief) ? 1 : 0;
    return auftraege;
}

} // namespace Dienstzettel
