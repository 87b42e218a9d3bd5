/*
 * Decides which window each help figure is grabbed from. TabelleLesen turns the table's text into
 * fixed sources, Nummern extracts the figure numbers of a topic, and Planen adds sources from the
 * views for what the table leaves open. Planen adds them with try_emplace, which keeps an earlier
 * entry, so the order of its passes is the order of priority.
 */
#include "help/Abbildungsquellen.h"

#include "help/basHilfeLohn.h"

#include <QRegularExpression>
#include <QStringList>

namespace Abbildungsquellen {

std::map<int, Quelle> TabelleLesen(const QString& text)
{
    std::map<int, Quelle> r;
    for (const QString& zeile : text.split(u'\n')) {
        if (zeile.trimmed().isEmpty() || zeile.startsWith(u'#'))
            continue;
        const QStringList s = zeile.split(u'\t');
        bool zahl = false;
        const int nummer = s[0].trimmed().toInt(&zahl);
        // A row needs a number, a window name and a third field, or it is skipped. A page that is
        // not a number becomes 0, and of two rows for one figure the later counts.
        if (!zahl || s.size() < 3 || s[1].trimmed().isEmpty())
            continue;
        Quelle q{s[1].trimmed(), s[2].trimmed().toInt(), 0};
        if (s.size() >= 4)
            q.modus = int16_t(s[3].trimmed().toInt());
        r[nummer] = q;
    }
    return r;
}

std::set<int> Nummern(const QString& roh)
{
    static const QRegularExpression muster(QStringLiteral("<Abb\\.\\s*(\\d{1,4})>"));
    std::set<int> r;
    for (auto it = muster.globalMatch(roh); it.hasNext();)
        r.insert(it.next().captured(1).toInt());
    return r;
}

Plan Planen(const std::map<int, Quelle>& tabelle, const std::vector<Ansicht>& ansichten)
{
    Plan p;
    p.quellen = tabelle;
    // The figures of a view's own topic are pictures of that view.
    for (const Ansicht& a : ansichten)
        for (int n : Nummern(basHilfeLohn::Rohtext(a.thema.kapitel, a.thema.abschnitt, a.thema.thema)))
            p.quellen.try_emplace(n, a.quelle);
    // The figures of the other topics: a view of the same chapter and section, else chapter.
    std::set<int> offen;
    for (const auto& s : basHilfeLohn::AlleSchluessel()) {
        const Ansicht* abschnitt = nullptr;
        const Ansicht* kapitel = nullptr;
        for (const Ansicht& a : ansichten) {
            if (a.thema.kapitel != s.kapitel)
                continue;
            // The first view of the chapter is kept as a fallback while the search goes on for one
            // in the same section.
            if (!kapitel)
                kapitel = &a;
            if (a.thema.abschnitt == s.abschnitt) {
                abschnitt = &a;
                break;
            }
        }
        const Ansicht* a = abschnitt ? abschnitt : kapitel;
        for (int n : Nummern(basHilfeLohn::Rohtext(s.kapitel, s.abschnitt, s.thema))) {
            if (a)
                p.quellen.try_emplace(n, a->quelle);
            else
                offen.insert(n);
        }
    }
    // Checked at the end, because a figure left open by one topic may have got its source from a
    // later one.
    for (int n : offen)
        if (!p.quellen.count(n))
            p.ohneFenster.insert(n);
    return p;
}

} // namespace Abbildungsquellen
