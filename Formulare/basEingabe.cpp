#include "Formulare/basEingabe.h"

#include "Formulare/basNET.h"

#include "Grundlagen/basKontext.h"
#include "Grundlagen/basLohn.h"
#include "Grundlagen/basStartWerte.h"
#include "Steuerelemente/OrvTextBox.h"
#include "Steuerelemente/OrvTextBoxLogik.h"
#include "platform/Heute.h"
#include "platform/MsgBox.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QStringList>
#include <QTimer>

namespace basEingabe {

namespace {
QString tagVon(const QLineEdit* feld) { return feld->property("Tag").toString(); }

void ansEnde(QLineEdit* zeile)
{
    zeile->deselect();
    zeile->end(false);
}

constexpr const char* kAnkunft = "orvFokusOhneAuswahl";

// The focus given while the window has no activation arrives with it later, and its arrival selects
// the text: once it has, the text is put back to nothing selected. The clerk's own entry (Tab, a
// click) arriving first is his and selects as ever. Gone after the first arrival.
class Ankunft : public QObject {
public:
    explicit Ankunft(QLineEdit* zeile) : QObject(zeile), m_zeile(zeile)
    {
        setObjectName(QString::fromLatin1(kAnkunft));
        zeile->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_zeile && e->type() == QEvent::FocusIn) {
            m_zeile->removeEventFilter(this);
            const Qt::FocusReason grund = static_cast<QFocusEvent*>(e)->reason();
            if (grund == Qt::ActiveWindowFocusReason || grund == Qt::OtherFocusReason)
                QTimer::singleShot(0, m_zeile, [zeile = m_zeile] {
                    if (zeile->hasFocus())
                        ansEnde(zeile);
                });
            deleteLater();
        }
        return false;
    }

private:
    QLineEdit* m_zeile;
};
} // namespace

void FeldMarkieren(QLineEdit* feld)
{
    const QString tag = tagVon(feld);
    // A refused text is neither emptied nor selected: a key typed next goes behind it, never over it.
    if (basNET::TasteVerweigert(feld)) {
        feld->deselect();
        feld->end(false);
        return;
    }
    if (feld->text() == QLatin1String("0") && !tag.isEmpty() && !tag.startsWith(u'Z'))
        feld->clear();
    feld->setSelection(0, int(feld->text().size()));
}

void FokusOhneAuswahl(QWidget* feld)
{
    auto* box = qobject_cast<OrvTextBox*>(feld);
    QLineEdit* zeile = box ? box->Text1() : qobject_cast<QLineEdit*>(feld);
    if (!zeile)
        return;
    zeile->setFocus(Qt::OtherFocusReason);
    if (zeile->hasFocus()) {
        ansEnde(zeile);
        return;
    }
    if (!zeile->findChild<QObject*>(QString::fromLatin1(kAnkunft), Qt::FindDirectChildrenOnly))
        new Ankunft(zeile);
}

void BetragsfeldFormatieren(QLineEdit* feld)
{
    // A text the field does not take stays as typed: formatted, it would read as another amount.
    if (basNET::TasteVerweigert(feld))
        return;
    const bool punktsystem = gDezimalpunkt == -1;
    const QChar trenner = punktsystem ? u'.' : u',';
    const QChar tausender = punktsystem ? u',' : u'.';
    QString text = feld->text();
    if (!punktsystem && OrvTextBoxLogik::BetragLesbar(text)) {
        // As the amount rule typed it: "3.100" is three thousand one hundred, not 3,10.
        const double zahl = basLohn::ZahlAusText(text);
        feld->setText(zahl != 0 ? basLohn::BetragFormatieren(zahl) : QString());
        return;
    }
    // Thousands separators stand only before the last three characters. Removing the system's own
    // separator (not always "."): in a point system "1,234.50" would otherwise turn into
    // "1.234.50", which is no number, and the amount would be lost the second time round.
    if (text.size() > 3) {
        QString vorne = text.left(text.size() - 3);
        vorne.remove(tausender);
        text = vorne + text.right(3);
    }
    text.replace(tausender, trenner);
    // ZahlAusText reads the Austrian way ("," decimal mark).
    if (punktsystem) text.replace(u'.', u',');
    const double zahl = basLohn::ZahlAusText(text);
    QString ergebnis = zahl != 0 ? basLohn::BetragFormatieren(zahl) : QString();
    if (punktsystem) {
        for (QChar& c : ergebnis) {
            if (c == u'.') c = u',';
            else if (c == u',') c = u'.';
        }
    }
    feld->setText(ergebnis);
}

namespace {
// The year a date without one is completed with.
int ergaenzungsjahrVon(const QString& tag)
{
    return tag.toUpper().contains(QLatin1String("TAGESDATUM")) ? vb::Heute().year() : gAbrechnungsjahr;
}

QDate datumAus(const QString& eingabe, const QString& tag)
{
    const int ergaenzungsjahr = ergaenzungsjahrVon(tag);
    QString text = eingabe;
    if (text.isEmpty()) return {};
    if (text.count(u'.') == 1 && !text.endsWith(u'.')) text += u'.';
    if (text.count(u'.') != 2 || text.size() <= 3) return {};
    if (text.endsWith(u'.')) text += QString::number(ergaenzungsjahr);

    const QStringList teile = text.split(u'.');
    bool okT = false, okM = false, okJ = false;
    const int tagImMonat = teile[0].trimmed().toInt(&okT);
    const int monat = teile[1].trimmed().toInt(&okM);
    const QString jahrText = teile[2].trimmed();
    int jahr = jahrText.toInt(&okJ);
    if (!okT || !okM || !okJ || jahr < 0) return {};
    if (jahrText.size() <= 2) jahr += jahr >= 30 ? 1900 : 2000;
    // The date must exist as typed; the system's date reading knows no year beyond 9999.
    const QDate datum(jahr > 0 ? jahr : 2000, monat, tagImMonat);
    if (jahr > 9999 || !datum.isValid()) return {};
    if (jahr >= 1900) return datum;
    // A year before 1900: the same day and month in the completion year, a day that this year
    // lacks carried into the next month (29.02.1896 -> 01.03. of a common year).
    return QDate(ergaenzungsjahr, monat, 1).addDays(tagImMonat - 1);
}
} // namespace

QDate DatumAusFeld(const QLineEdit* feld) { return datumAus(feld->text(), tagVon(feld)); }

QString DatumsfeldGrund(const QString& text, const QString& typ)
{
    if (text.isEmpty()) return {};
    const QString tag = typ.toUpper();
    bool grenze = false;
    int spaetestesJahr = 0;
    if (tag.contains(u'+')) {
        grenze = true;
        spaetestesJahr = gAbrechnungsjahr
                         + (tag.contains(QLatin1String("+1")) ? 1 : tag.contains(QLatin1String("+2")) ? 2 : 0);
    }
    QString arbeit = text;
    if (arbeit.count(u'.') == 1 && arbeit.size() > 2) arbeit += u'.';
    QDate datum;
    if (arbeit.count(u'.') == 2 && arbeit.size() > 3) datum = datumAus(text, typ);
    if (datum.isValid() && datum.year() >= 1930 && (!grenze || datum.year() <= spaetestesJahr))
        return {};
    if (const QString grund = OrvTextBoxLogik::DatumGrund(text, ergaenzungsjahrVon(typ)); !grund.isEmpty())
        return grund;
    return !datum.isValid() ? QStringLiteral("Ein Datum steht als Tag.Monat.Jahr, z. B. 1.3.2008.")
           : datum.year() < 1930 ? QStringLiteral("Ein Jahr vor 1930 gilt hier nicht.")
                                 : QStringLiteral("Hier gilt ein Jahr bis %1.").arg(spaetestesJahr);
}

QString DatumsfeldText(const QString& text, const QString& tag)
{
    const QDate datum = datumAus(text, tag);
    return DatumsfeldGrund(text, tag).isEmpty() && datum.isValid() ? datum.toString(QStringLiteral("dd.MM.yyyy")) : text;
}

int DatumsfeldPruefen(QLineEdit* feld, int meldungZeigen)
{
    const QString text = feld->text();
    if (text.isEmpty()) return -1;
    if (const QString grund = DatumsfeldGrund(text, tagVon(feld)); !grund.isEmpty()) {
        if (meldungZeigen == -1)
            vb::MsgBox(QStringLiteral("Sie haben das Datum unrichtig eingegeben."), vb::vbCritical + vb::vbOKOnly);
        // The text stands as typed, refused with its reason, until the clerk mends it: an emptied
        // date is lost input, and whatever needs the field would go on without it.
        basNET::FensterVerweigern(feld, grund);
        return 2;
    }
    feld->setText(DatumsfeldText(text, tagVon(feld)));
    return 0;
}

QString LeerBeiNull(const QVariant& wert) { return basLohn::NullUnterdruecken(wert); }

} // namespace basEingabe
