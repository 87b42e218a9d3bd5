#include "monthend/Zugehoerigkeiten.h"

#include "data/Datenbank.h"
#include "app/Grundlagen/Ordnersperre.h"
#include "data/Schreibvorgang.h"
#include "masterdata/StammdatenSchreiben.h"
#include "monthend/Bemessungslisten.h"
#include "platform/vb.h"

namespace Zugehoerigkeiten {

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
} // namespace

QString NichtBerechtigt() { return U("Sie sind nicht berechtigt, Abrechnungen zu ändern."); }

QString KeineZeilen() { return U("Es wurden keine zutreffenden Abrechnungen gefunden. Es wurde nichts geändert."); }

QString Erledigt() { return U("Zugehörigkeit wunschgemäß abgeändert!"); }

QString Frage(int zeilen)
{
    return U("Es werden %1 Abrechnungsmonate (Lohnkonten) geändert. Wollen Sie die Änderung durchführen?").arg(zeilen);
}

bool Berechtigt() { return !StammdatenSchreiben::StammdatenRechtGesperrt(); }

Ergebnis Durchfuehren(Datenbank& db, const Aenderung& a, const std::function<bool(int)>& frage)
{
    Ergebnis r;
    if (!Berechtigt()) {
        r.ausgang = Ausgang::NichtBerechtigt;
        return r;
    }
    {
        Abfrage q(db, a.zaehlen);
        q.bind(a.zaehlWerte).ausfuehren();
        r.zeilen = q.naechste() ? q.wert(0).toInt() : 0;
    }
    if (r.zeilen == 0) {
        r.ausgang = Ausgang::KeineZeilen;
        return r;
    }
    if (!frage(r.zeilen)) {
        r.ausgang = Ausgang::Abgelehnt;
        return r;
    }
    Schreibvorgang s(db);
    Abfrage q(db, a.aendern);
    q.bind(a.aenderWerte).ausfuehren();
    const int geaendert = q.betroffen();
    q.beenden();
    s.bestaetigen();
    if (geaendert > 0)
        basStart::AenderungMelden(1);
    r.zeilen = geaendert;
    r.ausgang = geaendert > 0 ? Ausgang::Geaendert : Ausgang::KeineZeilen;
    return r;
}

Aenderung Finanzamt(int jahr, int altFinanzamt, qint64 altSteuernummer, int neuFinanzamt, qint64 neuSteuernummer)
{
    Aenderung a;
    a.zaehlen = QStringLiteral("SELECT COUNT(*) FROM Lohnkonten WHERE Jahr = ? AND Finanzamt = ? AND Steuernummer = ?");
    a.zaehlWerte = {jahr, altFinanzamt, altSteuernummer};
    a.aendern = QStringLiteral(
        "UPDATE Lohnkonten SET Finanzamt = ?, Steuernummer = ? WHERE Jahr = ? AND Finanzamt = ? AND Steuernummer = ?");
    a.aenderWerte = {neuFinanzamt, neuSteuernummer, jahr, altFinanzamt, altSteuernummer};
    return a;
}

bool FinanzamtAendernFreigegeben(bool aendernModus, const QString& vonFinanzamt, const QString& vonSteuernummer,
                                 const QString& aufFinanzamt, const QString& aufSteuernummer)
{
    if (!aendernModus || vb::Val(vonFinanzamt) == 0)
        return false;
    if (aufFinanzamt.isEmpty() || aufSteuernummer.isEmpty())
        return false;
    return vb::Val(vonFinanzamt) != vb::Val(aufFinanzamt) || vonSteuernummer != aufSteuernummer;
}

std::vector<QStringList> FinanzamtFirmenzeilen(const std::array<QString, 22>& finanzamtName,
                                               const std::array<uint8_t, 22>& finanzamtnummer,
                                               const std::array<int32_t, 22>& steuernummer)
{
    std::vector<QStringList> r;
    for (int b = 1; b <= 21; ++b) {
        if (finanzamtName[size_t(b)].isEmpty())
            continue;
        r.push_back({QString::number(b), finanzamtName[size_t(b)],
                     Bemessungslisten::FinanzamtText(finanzamtnummer[size_t(b)]),
                     Bemessungslisten::SteuernummerText(steuernummer[size_t(b)])});
    }
    return r;
}

} // namespace Zugehoerigkeiten
