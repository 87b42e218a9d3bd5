/*
 * Builds the fixed-width texts of the contribution statement by writing fields over a blank line
 * of 1,300 characters. Satz lays down the head, zeros in the numeric fields, the group and
 * ancillary blocks and the totals; Folgesatz copies such a record and swaps its blocks. Every
 * field goes through `setzen`, which overwrites in place, so the length never changes and a later
 * write wins over an earlier one. LohnzettelNullfelder uses the same writer on a wage-slip text
 * handed in.
 */
#include "socialinsurance/Beitragsnachweissaetze.h"

#include "Grundlagen/basLohn.h"
#include "Grundlagen/basSubAllg.h"

namespace Beitragsnachweissaetze {

namespace {

// Writes `text` at the 1-based position, cut to the record.
void setzen(QString& satz, int position, const QString& text)
{
    // Positions count from 1, the string from 0. A position outside the record is ignored, and as
    // many characters are removed as inserted, so the length holds: three characters at position
    // 1300 write just one.
    const int ab = position - 1;
    if (ab < 0 || ab >= satz.size())
        return;
    satz.replace(ab, qMin(int(text.size()), int(satz.size()) - ab), text.left(satz.size() - ab));
}

QString links(const QString& text, int breite)
{
    return basSubAllg::TextLinksbuendig(text, int16_t(breite));
}

// The funds read a negative amount by its trailing "-" after the w - 1 rightmost digits; the shared
// formatters put the sign in front, so the digits come from them and the sign is placed here.
QString mitSchlusszeichen(const QString& ohneVorzeichen, double betrag)
{
    if (betrag >= 0)
        return ohneVorzeichen;
    // Drops the leading sign and appends it, which keeps the width: "-000001250" becomes
    // "000001250-".
    return ohneVorzeichen.right(ohneVorzeichen.size() - 1) + QLatin1Char('-');
}

QString w(double betrag, int breite)
{
    // Rounded before the sign is tested, so an amount that rounds to zero gets no minus.
    const double b = basLohn::Runden(betrag);
    return mitSchlusszeichen(basSubAllg::WaehrungsFeld(b, int16_t(breite), 1), b);
}

QString c(double betrag, int breite)
{
    const double b = basLohn::Runden(betrag);
    return mitSchlusszeichen(basSubAllg::CentFeld(b, int16_t(breite), 1), b);
}

// A group block's negative field carries a "-" in its first position besides the formatter's
// trailing one, as the funds read the block.
QString blockfeld(const QString& feld, double betrag)
{
    if (betrag >= 0 || feld.isEmpty())
        return feld;
    // Replaces the first character instead of inserting one, so the block's following fields do
    // not shift: "000001250-" becomes "-00001250-".
    return QLatin1Char('-') + feld.mid(1);
}

QString nullen(int n)
{
    return QString(n, QLatin1Char('0'));
}

void blockSetzen(QString& satz, int block, const Gruppenzeile& z)
{
    // Blocks count from 1: the first starts at 119, the twelfth at 768 and ends at 826, right
    // before the first ancillary block at 827.
    const int p = 60 + 59 * block;
    setzen(satz, p, links(z.code, 4));
    setzen(satz, p + 4, blockfeld(w(z.lfd, 10), z.lfd));
    setzen(satz, p + 14, QString(10, QLatin1Char(' ')));
    setzen(satz, p + 24, blockfeld(w(z.sz, 10), z.sz));
    setzen(satz, p + 34, QString(10, QLatin1Char(' ')));
    setzen(satz, p + 44, c(z.satz, 4));
    setzen(satz, p + 48, blockfeld(c(z.betrag, 11), z.betrag));
}

} // namespace

QString Folgesatz(const QString& satz, const std::vector<Gruppenzeile>& zeilen)
{
    QString f = satz;
    // Blanks 119 to 1042, the group and ancillary blocks together. The head before and the N
    // fields, total and stamp after are kept, so a continuation repeats the total of the whole
    // statement.
    setzen(f, 119, QString(1042 - 118, QLatin1Char(' ')));
    int block = 0;
    // The code is tested first, so a line with its own field uses up no block number. Blocks left
    // over stay blank here, whereas Satz fills them with zeros.
    for (const Gruppenzeile& z : zeilen)
        if (!HatEigenesFeld(z.code) && ++block <= kGruppenbloecke)
            blockSetzen(f, block, z);
    return f;
}

bool HatEigenesFeld(const QString& code)
{
    // Satz picks the field for these codes in its own chain, whose last branch takes whatever is
    // left as "N97"; a code added here needs a branch there as well.
    static const QStringList eigene{QStringLiteral("N35"), QStringLiteral("N45"), QStringLiteral("N98"),
                                    QStringLiteral("N99"), QStringLiteral("N89"), QStringLiteral("N97")};
    return eigene.contains(code);
}

QString Satz(const Kopf& k, const Inhalt& inh)
{
    QString satz(kSatzlaenge, QLatin1Char(' '));
    setzen(satz, 21, links(k.kontonummer, 10));
    setzen(satz, 31, links(k.firmenname, 70));
    setzen(satz, 113, QStringLiteral("%1%2").arg(k.monat, 2, 10, QLatin1Char('0')).arg(k.jahr, 4, 10, QLatin1Char('0')));
    // Zeros go into all twelve blocks first, so unused ones carry zeros under a blank code;
    // blockSetzen then overwrites those in use. The last 15 cover rate and amount.
    for (int b = 1; b <= kGruppenbloecke; ++b) {
        const int p = 60 + 59 * b;
        setzen(satz, p + 4, nullen(10));
        setzen(satz, p + 24, nullen(10));
        setzen(satz, p + 44, nullen(4 + 11));
    }
    double summe = 0, n98 = 0, n35 = 0, n45 = 0, n99 = 0, n89 = 0, n97 = 0;
    int block = 0;
    for (const Gruppenzeile& z : inh.gruppen) {
        // Added before any line is skipped, so codes with their own field and lines beyond the
        // twelfth block still enter the sum.
        summe += z.betrag;
        if (HatEigenesFeld(z.code)) {
            double& ziel = z.code == QLatin1String("N35")   ? n35
                           : z.code == QLatin1String("N45") ? n45
                           : z.code == QLatin1String("N98") ? n98
                           : z.code == QLatin1String("N99") ? n99
                           : z.code == QLatin1String("N89") ? n89
                                                            : n97;
            ziel += z.betrag;
            continue;
        }
        if (++block > kGruppenbloecke)
            continue;
        blockSetzen(satz, block, z);
    }
    for (int j = 1; j <= kNebenbloecke; ++j) {
        const int p = 800 + 27 * j;
        if (j <= int(inh.neben.size())) {
            const Nebenzeile& n = inh.neben[size_t(j - 1)];
            summe += n.betrag;
            setzen(satz, p, links(n.code.toUpper(), 2));
            setzen(satz, p + 2, w(n.bemessung, 10));
            setzen(satz, p + 12, c(n.satz, 4));
            setzen(satz, p + 16, c(n.betrag, 11));
        } else {
            // 25 zeros cover base, rate and amount (10 + 4 + 11); the two characters of the code
            // stay blank.
            setzen(satz, p + 2, nullen(25));
        }
    }
    for (size_t j = kNebenbloecke; j < inh.neben.size(); ++j)
        summe += inh.neben[j].betrag;
    setzen(satz, 1043, nullen(20));
    setzen(satz, 1063, w(n98, 9));
    setzen(satz, 1073, nullen(42));
    setzen(satz, 1115, w(inh.malusArbeiter, 5));
    setzen(satz, 1120, c(n35, 11));
    setzen(satz, 1131, w(inh.malusAngestellte, 5));
    setzen(satz, 1136, c(n45, 11));
    setzen(satz, 1147, c(n99, 11));
    setzen(satz, 1158, c(n89, 11));
    setzen(satz, 1169, c(n97, 11));
    // A total handed over wins even when it is 0; only an unset one falls back to the sum of the
    // lines.
    setzen(satz, 1180, c(inh.gesamt ? *inh.gesamt : summe, 11));
    setzen(satz, 1191, links(k.telefon, 50));
    // The width in `arg` is a minimum only, so `right` cuts longer numbers: 5 gives "05", 123
    // gives "23".
    setzen(satz, 1256, QStringLiteral("%1").arg(k.finanzamt, 2, 10, QLatin1Char('0')).right(2));
    setzen(satz, 1258, QStringLiteral("%1").arg(k.steuernummer, 7, 10, QLatin1Char('0')).right(7));
    // Gives for example "05.03.2024/0915"; without a valid moment the field is filled from an
    // empty text.
    const QString stempel = k.stempel.isValid()
                                ? k.stempel.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('/')
                                      + k.stempel.toString(QStringLiteral("hhmm"))
                                : QString();
    setzen(satz, 1265, links(stempel, 30));
    return satz;
}

void LohnzettelNullfelder(QString& satz)
{
    struct Feld {
        int start, laenge;
    };
    std::vector<Feld> felder{{15, 2}, {17, 7}, {24, 7}, {32, 8}, {40, 6}, {76, 2}, {100, 4}, {104, 4},
                             {108, 4}, {112, 1}, {113, 10}, {265, 10}};
    // Twenty fields of ten at a step of eleven, from 277 to 495; the character between two
    // neighbours is left as it was.
    for (int i = 0; i < 20; ++i)
        felder.push_back({277 + 11 * i, 10});
    for (int s : {508, 519, 530, 541})
        felder.push_back({s, 10});
    felder.push_back({551, 2});
    felder.push_back({553, 2});
    for (int s : {556, 567, 578, 589, 600})
        felder.push_back({s, 10});
    for (Feld f : {Feld{611, 8}, Feld{619, 2}, Feld{621, 7}, Feld{628, 7}, Feld{638, 10}, Feld{686, 2}, Feld{701, 10}})
        felder.push_back(f);
    for (const Feld& f : felder)
        setzen(satz, f.start, nullen(f.laenge));
}

} // namespace Beitragsnachweissaetze
