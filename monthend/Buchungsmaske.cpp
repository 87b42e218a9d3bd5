#include "monthend/Buchungsmaske.h"

#include "app/Grundlagen/basKontext.h"
#include "app/Grundlagen/Ordnersperre.h"
#include "data/Datenbank.h"
#include "data/Schreibvorgang.h"

#include <QHash>

namespace Buchungsmaske {

const std::array<QString, kAbgabearten>& Abgabenbezeichnungen()
{
    static const std::array<QString, kAbgabearten> namen = {
        QStringLiteral("DB"),
        QStringLiteral("DZ"),
        QStringLiteral("Kommunalsteuer"),
        QStringLiteral("Lohnsteuer"),
        QStringLiteral("Gesamt-SV"),
        QStringLiteral("Krankenscheingebühren"),
        QStringLiteral("Malus"),
        QStringLiteral("U-Bahn-Steuer"),
        QStringLiteral("Familienbehilfe"),
        QStringLiteral("Kinderabsetzbetrag"),
        QStringLiteral("Mitarbeitervorsorgebeitrag"),
        QStringLiteral("E-Cardgebühren"),
        QStringLiteral("ALV-Rückverrechnung"),
    };
    return namen;
}

bool ZeileZaehlt(const Maskenzeile& z) { return z.text.size() >= 2; }

bool IstNettozeile(const Maskenzeile& z) { return z.lohnarten == QLatin1String("210"); }

std::vector<int> Lohnartnummern(const QString& liste)
{
    std::vector<int> n;
    for (const QString& teil : liste.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int v = teil.trimmed().toInt(&ok);
        if (ok)
            n.push_back(v);
    }
    return n;
}

Maske BuchungsmaskeLaden(Datenbank& db, bool arbeiter)
{
    const int basis = arbeiter ? kBasisArbeiter : kBasisAlle;
    Maske m;
    Abfrage q(db, QStringLiteral("SELECT \"Buchungstext\", \"Kontonummer\", \"SollHaben\", \"Lohnarten\" FROM "
                                 "\"Buchungsgrundlage\" WHERE \"ID\" >= ? AND \"ID\" < ? ORDER BY \"ID\""));
    q.bind(basis).bind(basis + 92).ausfuehren();
    int zaehler = 0;
    while (q.naechste()) {
        ++zaehler;
        const QString text = q.wert(0).toString();
        const qint64 konto = q.wert(1).toLongLong();
        if (zaehler <= kMaskenzeilen) {
            Maskenzeile z;
            z.nummer = zaehler;
            z.text = text;
            z.konto = konto > 0 ? QString::number(konto) : QString();
            z.sollHaben = q.wert(2).toString();
            z.lohnarten = q.wert(3).toString();
            m.zeilen.push_back(z);
            m.vorhanden = true;
        } else if (zaehler >= kAbgabeZeile && zaehler < kAbgabeZeile + kAbgabearten) {
            const size_t art = size_t(zaehler - kAbgabeZeile);
            if (konto > 0) {
                m.abgaben.soll[art] = QString::number(konto);
                m.abgaben.haben[art] = text.left(6);
            }
        }
    }
    return m;
}

namespace {

const QHash<int, QString>& beispiele()
{
    static const QHash<int, QString> b = {
        {1, QStringLiteral("Löhne und Gehälter#6000#S#100,101,102")},
        {2, QStringLiteral("Überstunden und MA#6010#S#103,104")},
        {3, QStringLiteral("Verbindl. Finanzamt#3640#H#200,201")},
        {4, QStringLiteral("Verbindl. GKK#6500#H#202,203,209")},
        {5, QStringLiteral("Netto#3670#H#210")},
        {80, QStringLiteral("3640#6610##")},
        {81, QStringLiteral("3640#6660##")},
        {82, QStringLiteral("3650#6620##")},
        {84, QStringLiteral("3600#6500##")},
        {85, QStringLiteral("3600#6020##")},
        {86, QStringLiteral("3600#6501##")},
        {87, QStringLiteral("3650#6680##")},
    };
    return b;
}

} // namespace

QString BeispielGespeichert(int id) { return beispiele().value(id, QStringLiteral("####")); }

Maske BeispielmaskeAnzeige()
{
    Maske m;
    m.zeilen = {
        {1, QStringLiteral("Löhne und Gehälter"), QStringLiteral("6000"), QStringLiteral("S"), QStringLiteral("100, 101, 102")},
        {2, QStringLiteral("Überstunden und Mehrarbeit"), QStringLiteral("6010"), QStringLiteral("S"), QStringLiteral("103, 104")},
        {3, QStringLiteral("Verbindl. Finanzamt"), QStringLiteral("3640"), QStringLiteral("H"), QStringLiteral("200, 201")},
        {4, QStringLiteral("Verbindl. Krankenkasse"), QStringLiteral("6500"), QStringLiteral("H"), QStringLiteral("202, 203, 209")},
        {5, QStringLiteral("Netto "), QStringLiteral("3670"), QStringLiteral("H"), QStringLiteral("210")},
    };
    const char* soll[kAbgabearten] = {"6610", "6660", "6620", "0", "6500", "6020", "6501", "6680", "0", "0", "0", "0", "0"};
    const char* haben[kAbgabearten] = {"3640", "3640", "3650", "0", "3600", "3600", "3600", "3650", "0", "0", "0", "0", "0"};
    for (size_t i = 0; i < size_t(kAbgabearten); ++i) {
        m.abgaben.soll[i] = QString::fromLatin1(soll[i]);
        m.abgaben.haben[i] = QString::fromLatin1(haben[i]);
    }
    m.vorhanden = true;
    return m;
}

QString BeispielFrage()
{
    return QStringLiteral("Möchten Sie wirklich den Orv-Beispiel-Buchungsbeleg übernehmen? (ACHTUNG: vorhandene "
                          "Einstellungen werden überschrieben.)");
}

void BeispielBuchungsgrundlageSchreiben()
{
    Datenbank db(gVerbindungOrdnerDB);
    Schreibvorgang s(db);
    std::vector<int> ids;
    {
        Abfrage q(db, QStringLiteral("SELECT \"ID\" FROM \"Buchungsgrundlage\" ORDER BY \"ID\""));
        q.ausfuehren();
        while (q.naechste())
            ids.push_back(q.wert(0).toInt());
    }
    Abfrage u(db, QStringLiteral("UPDATE \"Buchungsgrundlage\" SET \"Buchungstext\" = ?, \"Kontonummer\" = ?, "
                                 "\"SollHaben\" = ?, \"Lohnarten\" = ? WHERE \"ID\" = ?"));
    for (int id : ids) {
        const QStringList t = BeispielGespeichert(id).split(u'#');
        u.bind(t.value(0)).bind(t.value(1).toLongLong()).bind(t.value(2)).bind(t.value(3)).bind(id).ausfuehren();
    }
    s.bestaetigen();
}

} // namespace Buchungsmaske
