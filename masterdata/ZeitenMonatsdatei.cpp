/*
 * Builds the month's export text from the stored time rows and writes it to a file. Inhalt selects
 * the rows, has Zeitenerfassung read each one and joins their lines; Schreiben then takes the
 * finished bytes, so a failing query never touches the file.
 */
#include "masterdata/ZeitenMonatsdatei.h"

#include "Grundlagen/basLohn.h"
#include "data/Datenbank.h"
#include "masterdata/Zeitenerfassung.h"
#include "platform/Fehler.h"
#include "platform/Pfade.h"


namespace ZeitenMonatsdatei {

QString Dateiname(const QString& verzeichnis, int monat)
{
    // Month 3 gives "Zeiten03.txt".
    return verzeichnis + QStringLiteral("Zeiten%1.txt").arg(monat, 2, 10, QChar(u'0'));
}

QString Zeile(const Zeitenerfassung::Zeile& z)
{
    // An empty quantity or cost unit still gets its TAB, so the fields keep their positions.
    return basLohn::MitTab(z.dnNummer) + basLohn::MitTab(z.vonTag) + basLohn::MitTab(z.bisTag)
           + basLohn::MitTab(QStringLiteral("%1").arg(z.lohnart, 2, 10, QChar(u'0'))) + basLohn::BetragMitTab(z.menge)
           + basLohn::MitTab(z.kostentraeger > 0 ? QVariant(z.kostentraeger) : QVariant())
           + basLohn::MitTab(z.abrechnung == 1 ? QStringLiteral("N") : QStringLiteral("J")) + QStringLiteral("\r\n");
}

QByteArray Inhalt(Datenbank& db, int jahr, int monat, int* zeilen)
{
    // The columns must come from ZeilenSpalten, because ZeileLesen reads them by position. The ID
    // at the end of the sort keeps otherwise equal rows in a fixed order.
    Abfrage a(db, QStringLiteral("SELECT %1 FROM \"Zeiten\" WHERE \"Monat\" = ? AND \"Jahr\" = ? "
                                 "ORDER BY \"DNNummer\", \"Monat\", \"vonTag\", \"bisTag\", \"Lohnart\", \"ID\"")
                      .arg(Zeitenerfassung::ZeilenSpalten()));
    a.bind({monat, jahr}).ausfuehren();
    QString text;
    int n = 0;
    while (a.naechste()) {
        text += Zeile(Zeitenerfassung::ZeileLesen(a));
        ++n;
    }
    if (zeilen)
        *zeilen = n;
    // Digits, separators and the two marks only: the same bytes in every Windows code page.
    return text.toLatin1();
}

void Schreiben(const QString& datei, const QByteArray& inhalt)
{
    // Any result but 0 is a failure.
    if (Pfade::DateiSchreiben(datei, inhalt, Pfade::Dateischutz::NurEigentuemer) != 0)
        throw OrvFehler(QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(datei),
                        QStringLiteral("Zeiten ausgeben"));
}

QString KeineZeiten(const QString& monatText)
{
    return QStringLiteral("Keine Zeiten unter Monat ") + monatText + QStringLiteral(" vorgefunden!");
}

} // namespace ZeitenMonatsdatei
