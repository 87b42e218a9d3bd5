#include "masterdata/clsArbeitsstaette.h"

#include "app/Grundlagen/basHardwareinformationen.h"
#include "app/Grundlagen/basKontext.h"
#include "data/Datenbank.h"

namespace {

const QString kAlle = QStringLiteral("SELECT * FROM \"Arbeitsstaetten\"");

QString Text(const Abfrage& rs, const QString& spalte)
{
    const QVariant v = rs.wert(spalte);
    return v.isNull() ? QString() : v.toString();
}

} // namespace

// The number the file-error message shows for a database error: the runtime's numbers where the
// message has its own words (full disk, drive access), else the engine's.
int16_t ArbeitsstaetteFehlernummer(const DatenbankFehler& f)
{
    switch (f.ursache()) {
    case Datenbankursache::DatentraegerVoll: return 61;
    case Datenbankursache::NichtZugaenglich: return 57;
    case Datenbankursache::Schreibgeschuetzt: return 70;
    case Datenbankursache::Belegt: return 3260;
    case Datenbankursache::Beschaedigt: return 3343;
    case Datenbankursache::Sonstige: break;
    }
    return 3000;
}

void clsArbeitsstaette::LesenAusRS(const Abfrage& rs)
{
    m_strasse = Text(rs, QStringLiteral("Straße"));
    m_hausnummerVon = Text(rs, QStringLiteral("HausNrVon"));
    m_hausnummerBis = Text(rs, QStringLiteral("HausNrBis"));
    m_stiege = Text(rs, QStringLiteral("Stiege"));
    m_tuerTop = Text(rs, QStringLiteral("TuerTop"));
    m_plz = Text(rs, QStringLiteral("PLZ"));
    m_ort = Text(rs, QStringLiteral("Ort"));
    const qint64 kennziffer = rs.wert(QStringLiteral("Gemeindekennziffer")).toLongLong();
    m_gemeindekennziffer = kennziffer > 0 ? QString::number(kennziffer) : QString();
    m_politischeGemeinde = Text(rs, QStringLiteral("PolitischeGemeinde"));
    m_id = static_cast<int32_t>(rs.wert(QStringLiteral("ID")).toLongLong());
}

void clsArbeitsstaette::setID(int32_t lvNewValue)
{
    if (lvNewValue > 0) laden(lvNewValue);
}

void clsArbeitsstaette::laden(int32_t id)
{
    try {
        Datenbank db(gVerbindungOrdnerDB);
        Abfrage rs(db, kAlle + QStringLiteral(" WHERE \"ID\" = ?"));
        rs.bind(id).ausfuehren();
        if (rs.naechste()) LesenAusRS(rs);
    } catch (const DatenbankFehler& f) {
        basHardwareinformationen::DateifehlerMelden(ArbeitsstaetteFehlernummer(f));
    }
}

std::vector<clsArbeitsstaette> ArbeitsstaettenLesen()
{
    std::vector<clsArbeitsstaette> r;
    Datenbank db(gVerbindungOrdnerDB);
    Abfrage rs(db, kAlle + QStringLiteral(" ORDER BY \"PLZ\""));
    rs.ausfuehren();
    while (rs.naechste()) {
        clsArbeitsstaette a;
        a.LesenAusRS(rs);
        r.push_back(std::move(a));
    }
    return r;
}
