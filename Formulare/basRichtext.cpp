/*
 * Gives a rich text box its formatting bar: buttons, font and size boxes, and shortcut keys that
 * change the selection's formatting, with the controls following the cursor. SymbolleisteAnlegen
 * builds the bar, then Verbinden ties it to the text box. From there data runs both ways: clicks,
 * keys and box choices are merged into the text, and AuswahlAnzeigen reads the selection back into
 * the controls at each change of cursor, selection or focus. The document holds the state; the
 * controls only mirror it. The clipboard functions carry a selection as RTF with plain text beside
 * it.
 */
#include "Formulare/basRichtext.h"

#include "Formulare/Formularaufbau.h"
#include "Formulare/basScrolllisten.h"
#include "platform/Rtf.h"
#include "platform/Schriftzuordnung.h"
#include "platform/VbTasten.h"
#include "platform/vb.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QToolBar>

#include <cmath>
#include <optional>
#include <vector>

namespace basRichtext {

namespace {

// The dynamic property that ties an action to its button index. An action without it reads as 0,
// so 0 means "none of our buttons" in Knopf and KnopfIndex.
const char* const kIndexEigenschaft = "RichtextKnopf";

// ---- the buttons' pictures: the desktop's icon where it has one, else a small drawing

QIcon gezeichnet(int index)
{
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tinte(0x20, 0x20, 0x20);
    p.setPen(QPen(tinte, 1.2));
    auto buchstabe = [&](const QString& b, bool fett, bool kursiv, bool unter) {
        QFont f(QStringLiteral("Sans Serif"));
        f.setPixelSize(13);
        f.setBold(fett);
        f.setItalic(kursiv);
        f.setUnderline(unter);
        p.setFont(f);
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, b);
    };
    // Four lines of text at heights 3, 6, 9 and 12, between x = 2 and x = 14. The line of width 8
    // runs from 2 to 10 aligned left, 4 to 12 centred and 6 to 14 aligned right.
    auto zeilen = [&](Qt::Alignment a) {
        const int breiten[] = {12, 8, 12, 6};
        for (int i = 0; i < 4; ++i) {
            const int b = breiten[i];
            const int x = a == Qt::AlignLeft ? 2 : a == Qt::AlignRight ? 14 - b : 8 - b / 2;
            p.drawLine(x, 3 + i * 3, x + b, 3 + i * 3);
        }
    };
    switch (index) {
    case kTextbausteinOeffnen: {
        p.setBrush(QColor(0xE8, 0xC0, 0x50));
        QPainterPath mappe;
        mappe.moveTo(1, 4);
        mappe.lineTo(6, 4);
        mappe.lineTo(7, 6);
        mappe.lineTo(15, 6);
        mappe.lineTo(15, 14);
        mappe.lineTo(1, 14);
        mappe.closeSubpath();
        p.drawPath(mappe);
        break;
    }
    case kTextbausteinSpeichern:
        p.setBrush(QColor(0x40, 0x60, 0xA0));
        p.drawRect(2, 2, 12, 12);
        p.setBrush(Qt::white);
        p.drawRect(4, 2, 8, 5);
        break;
    case kLoeschen:
        p.setPen(QPen(QColor(0xC0, 0x20, 0x20), 2));
        p.drawLine(4, 4, 12, 12);
        p.drawLine(12, 4, 4, 12);
        break;
    case kAusschneiden:
        p.drawEllipse(QRectF(2, 10, 4, 4));
        p.drawEllipse(QRectF(10, 10, 4, 4));
        p.drawLine(5, 10, 11, 2);
        p.drawLine(11, 10, 5, 2);
        break;
    case kKopieren:
        p.setBrush(Qt::white);
        p.drawRect(2, 2, 8, 10);
        p.drawRect(6, 5, 8, 10);
        break;
    case kEinfuegen:
        p.setBrush(QColor(0xC0, 0x90, 0x50));
        p.drawRect(2, 3, 10, 12);
        p.setBrush(Qt::white);
        p.drawRect(5, 1, 4, 3);
        p.drawRect(7, 7, 7, 8);
        break;
    case kFett:
        buchstabe(QStringLiteral("F"), true, false, false);
        break;
    case kKursiv:
        buchstabe(QStringLiteral("K"), false, true, false);
        break;
    case kUnterstreichen:
        buchstabe(QStringLiteral("U"), false, false, true);
        break;
    case kLinksbuendig:
        zeilen(Qt::AlignLeft);
        break;
    case kZentrieren:
        zeilen(Qt::AlignHCenter);
        break;
    case kRechtsbuendig:
        zeilen(Qt::AlignRight);
        break;
    default:
        break;
    }
    return QIcon(bild);
}

struct Knopfbeschreibung {
    int index;
    const char* tooltip;
    const char* themensymbol;
    bool umschaltbar;
};

// The entries must stand in ascending order of index: SymbolleisteAnlegen walks them once and
// turns each gap in the numbering into separators.
const Knopfbeschreibung kBeschreibungen[] = {
    {kTextbausteinOeffnen, "Textbaustein öffnen", "document-open", false},
    {kTextbausteinSpeichern, "Textbaustein speichern", "document-save", false},
    {kLoeschen, "Löschen", "edit-delete", false},
    {kAusschneiden, "Ausschneiden", "edit-cut", false},
    {kKopieren, "Kopieren", "edit-copy", false},
    {kEinfuegen, "Einfügen", "edit-paste", false},
    {kFett, "Fett", "format-text-bold", true},
    {kKursiv, "Kursiv", "format-text-italic", true},
    {kUnterstreichen, "Unterstreichen", "format-text-underline", true},
    {kLinksbuendig, "Linksbündig", "format-justify-left", true},
    {kZentrieren, "Zentrieren", "format-justify-center", true},
    {kRechtsbuendig, "Rechtsbündig", "format-justify-right", true},
};

// ---- the selection's formatting

QString schriftVon(const QTextCharFormat& f, const QTextDocument* dok)
{
    // A format carries a family only where the text sets one; elsewhere the document's default
    // font applies. Resolving it here lets text with an explicit font compare equal to text that
    // merely inherits the same one.
    const QStringList familien = f.fontFamilies().toStringList();
    if (!familien.isEmpty() && !familien.front().isEmpty())
        return familien.front();
    return dok->defaultFont().family();
}

double groesseVon(const QTextCharFormat& f, const QTextDocument* dok)
{
    // fontPointSize() is 0 where the format sets no size. The default font's own size can be -1,
    // when it was set in pixels, which is why AuswahlAnzeigen tests for <= 0 and not for 0.
    if (f.fontPointSize() > 0)
        return f.fontPointSize();
    return dok->defaultFont().pointSizeF();
}

// Bold from DemiBold upwards, so a semi-bold font in a pasted text presses the button too, while
// Medium does not.
bool fettVon(const QTextCharFormat& f) { return f.fontWeight() >= QFont::DemiBold; }

// The character formats of the selection (of the place of the cursor when nothing is selected).
std::vector<QTextCharFormat> formateDerAuswahl(const QTextCursor& c)
{
    // Collects the format of each text fragment that overlaps the half-open range from `von` to
    // `bis`. With a selection from 5 to 9, a fragment at 2 of length 3 ends at 5 and is left out,
    // while one at 8 of length 4 counts, though only its first character is selected.
    std::vector<QTextCharFormat> formate;
    if (c.hasSelection()) {
        const int von = c.selectionStart();
        const int bis = c.selectionEnd();
        const QTextDocument* dok = c.document();
        for (QTextBlock b = dok->findBlock(von); b.isValid() && b.position() < bis; b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment fr = it.fragment();
                if (fr.isValid() && fr.position() < bis && fr.position() + fr.length() > von)
                    formate.push_back(fr.charFormat());
            }
    }
    // A selection can hold no fragment at all, for instance when it spans only empty paragraphs.
    // The cursor's format then stands in, so the result has at least one entry and callers may
    // take front() unchecked.
    if (formate.empty())
        formate.push_back(c.charFormat());
    return formate;
}

// The alignment of the selected paragraphs; none when they differ.
std::optional<int> ausrichtungDerAuswahl(const QTextCursor& c)
{
    // Maps a paragraph's alignment to the index of its button. Justified text has no button and
    // gives 0, an index for which Knopf finds nothing; the alignment buttons then all stand
    // released.
    auto knopfVon = [](const QTextBlock& b) {
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter)
            return int(kZentrieren);
        if (a & Qt::AlignJustify)
            return 0;
        if (a & (Qt::AlignRight | Qt::AlignTrailing))
            return int(kRechtsbuendig);
        return int(kLinksbuendig);
    };
    const QTextDocument* dok = c.document();
    if (!dok)
        return std::nullopt;
    const QTextBlock erster = dok->findBlock(c.selectionStart());
    // The paragraph holding the end position counts even if none of its characters is selected.
    // Selecting a whole paragraph with its break ends at the start of the next one, whose
    // alignment is therefore compared too.
    const QTextBlock letzter = dok->findBlock(c.selectionEnd());
    const int art = knopfVon(erster);
    for (QTextBlock b = erster; b.isValid(); b = b.next()) {
        if (knopfVon(b) != art)
            return std::nullopt;
        if (b == letzter)
            break;
    }
    return art;
}

// True only when all formats have the attribute, so a mixed selection counts as not having it. An
// empty list would give true; formateDerAuswahl does not return one.
bool ganz(const std::vector<QTextCharFormat>& formate, bool (*merkmal)(const QTextCharFormat&))
{
    for (const QTextCharFormat& f : formate)
        if (!merkmal(f))
            return false;
    return true;
}

bool kursivVon(const QTextCharFormat& f) { return f.fontItalic(); }
bool unterVon(const QTextCharFormat& f) { return f.fontUnderline(); }

// The format holds just the one property, so merging leaves font, size and the other attributes of
// the selection as they are. With nothing selected it applies to what is typed next. A button
// other than bold or italic is taken as underline, so callers must pass one of the three.
void merkmalSetzen(QTextEdit* txt, int knopf, bool an)
{
    QTextCharFormat f;
    if (knopf == kFett)
        f.setFontWeight(an ? QFont::Bold : QFont::Normal);
    else if (knopf == kKursiv)
        f.setFontItalic(an);
    else
        f.setFontUnderline(an);
    txt->mergeCurrentCharFormat(f);
}

// setChecked() does not emit triggered(), so showing a state here never runs SymbolleisteKlick and
// cannot change the text. A missing bar or button is passed over.
void knopfDruecken(const QToolBar* tlb, int index, bool gedrueckt)
{
    if (QAction* k = Knopf(tlb, index))
        k->setChecked(gedrueckt);
}

// The formatting keys of the text box, and its focus: the selection's formatting is shown.
class Textfilter : public QObject {
public:
    // The text box is the parent and deletes the filter with itself. The bar and the two boxes are
    // plain pointers, may be null, and must not be deleted while the text box still receives
    // events.
    Textfilter(QTextEdit* txt, QToolBar* tlb, QComboBox* name, QComboBox* groesse)
        : QObject(txt), m_txt(txt), m_tlb(tlb), m_name(name), m_groesse(groesse)
    {
    }

    bool eventFilter(QObject* objekt, QEvent* e) override
    {
        if (objekt != m_txt)
            return false;
        switch (e->type()) {
        case QEvent::ShortcutOverride: {
            // Inside the text, the formatting keys are the text's, not the menus' shortcuts.
            auto* k = static_cast<QKeyEvent*>(e);
            if (istKuerzel(k)) {
                e->accept();
                return true;
            }
            break;
        }
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            // Returning true ends the key here, so that the text box does not act on it a second
            // time or type it.
            if (TastenKuerzel(umschaltzustand(k), vb::KeyCodeAusTaste(k), m_txt, m_tlb))
                return true;
            break;
        }
        case QEvent::FocusIn:
            AuswahlAnzeigen(m_txt, m_tlb, m_name, m_groesse);
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Builds the shift state as bits: Shift 1, Ctrl 2, Alt 4. Ctrl+Shift gives 3; Ctrl+Alt gives
    // 6, which is not taken as a formatting key.
    static int umschaltzustand(const QKeyEvent* k)
    {
        int s = 0;
        if (k->modifiers() & Qt::ShiftModifier)
            s |= 1;
        if (k->modifiers() & Qt::ControlModifier)
            s |= 2;
        if (k->modifiers() & Qt::AltModifier)
            s |= 4;
        return s;
    }
    // Must accept the same keys as TastenKuerzel. A key claimed only here would be taken from the
    // menus and then do nothing; one handled only there could be caught by a menu shortcut first.
    static bool istKuerzel(const QKeyEvent* k)
    {
        const int s = umschaltzustand(k);
        const int code = vb::KeyCodeAusTaste(k);
        return (s == 2 || s == 3) && (code == 'F' || code == 'K' || code == 'U');
    }

    QTextEdit* m_txt;
    QToolBar* m_tlb;
    QComboBox* m_name;
    QComboBox* m_groesse;
};

} // namespace

// Returns the one font of the whole selection, or an empty string when fonts differ or there is no
// usable cursor. AuswahlAnzeigen turns the empty string into a font box with no entry chosen.
QString AuswahlSchriftart(const QTextEdit* txt)
{
    if (!txt || txt->textCursor().isNull())
        return QString();
    const auto formate = formateDerAuswahl(txt->textCursor());
    const QString schrift = schriftVon(formate.front(), txt->document());
    for (const QTextCharFormat& f : formate)
        if (schriftVon(f, txt->document()) != schrift)
            return QString();
    return schrift;
}

// The counterpart of AuswahlSchriftart for the size: 10 and 12 points in one selection give 0, as
// does a missing cursor.
double AuswahlSchriftgroesse(const QTextEdit* txt)
{
    if (!txt || txt->textCursor().isNull())
        return 0;
    const auto formate = formateDerAuswahl(txt->textCursor());
    const double groesse = groesseVon(formate.front(), txt->document());
    for (const QTextCharFormat& f : formate)
        if (groesseVon(f, txt->document()) != groesse)
            return 0;
    return groesse;
}

// The bar belongs to `eltern`, and both boxes belong to the bar. Only the bar is returned, so a
// caller finds the boxes by their object names. They have no entries yet and nothing reacts to the
// buttons until Verbinden has run.
QToolBar* SymbolleisteAnlegen(QWidget* eltern)
{
    auto* tlb = new QToolBar(eltern);
    tlb->setObjectName(QStringLiteral("tlb"));
    tlb->setIconSize(QSize(16, 16));
    tlb->setFloatable(false);
    tlb->setMovable(false);
    int naechster = 1;
    for (const Knopfbeschreibung& b : kBeschreibungen) {
        // One separator for each index the table leaves out. If an entry with index 3 were
        // followed by one with index 5, `naechster` would be 4 and a single separator would go
        // between them.
        for (; naechster < b.index; ++naechster)
            tlb->addSeparator();
        naechster = b.index + 1;
        const QString tipp = QString::fromUtf8(b.tooltip);
        // The drawn picture is only the fallback for a theme without the icon, but as an argument
        // it is painted for each button in either case.
        QAction* a = tlb->addAction(QIcon::fromTheme(QString::fromLatin1(b.themensymbol), gezeichnet(b.index)), tipp);
        a->setObjectName(Arrayname(QStringLiteral("tlb"), b.index));
        a->setToolTip(tipp);
        a->setCheckable(b.umschaltbar);
        a->setProperty(kIndexEigenschaft, b.index);
    }
    tlb->addSeparator();
    auto* name = new QComboBox(tlb);
    name->setObjectName(QStringLiteral("comFontname"));
    name->setMinimumContentsLength(16);
    name->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    tlb->addWidget(name);
    auto* groesse = new QComboBox(tlb);
    groesse->setObjectName(QStringLiteral("comFontSize"));
    groesse->setMinimumContentsLength(3);
    groesse->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    tlb->addWidget(groesse);
    return tlb;
}

QAction* Knopf(const QToolBar* tlb, int index)
{
    if (!tlb)
        return nullptr;
    // Separators and the actions of the two boxes are in this list as well and read as index 0.
    // The test for index > 0 keeps a search for 0 from returning one of them.
    for (QAction* a : tlb->actions())
        if (a->property(kIndexEigenschaft).toInt() == index && index > 0)
            return a;
    return nullptr;
}

int KnopfIndex(const QAction* knopf) { return knopf ? knopf->property(kIndexEigenschaft).toInt() : 0; }

void SchriftgroesseSetzen(QComboBox* comFontSize, QTextEdit* txt)
{
    if (!comFontSize || !txt || comFontSize->currentIndex() < 0)
        return;
    const double gewaehlt = vb::Val(comFontSize->currentText());
    // Skips the merge when the whole selection already has this size. A mixed selection reports 0,
    // which differs from any chosen size, so picking 12 for text of 10 and 12 points sets all of
    // it to 12.
    if (gewaehlt <= 0 || AuswahlSchriftgroesse(txt) == gewaehlt)
        return;
    QTextCharFormat f;
    f.setFontPointSize(gewaehlt);
    txt->mergeCurrentCharFormat(f);
}

void SymbolleisteKlick(QTextEdit* txt, QAction* knopf, QToolBar* tlb)
{
    if (!txt || !knopf)
        return;
    const int index = KnopfIndex(knopf);
    QTextCursor c = txt->textCursor();
    switch (index) {
    case kLoeschen:
        // textCursor() gives a copy: the removal reaches the document at once, but the box's own
        // cursor is set explicitly afterwards.
        c.removeSelectedText();
        txt->setTextCursor(c);
        break;
    case kAusschneiden:
    case kKopieren: {
        QClipboard* ablage = QGuiApplication::clipboard();
        ablage->clear();
        // The clipboard takes ownership of the data. It already holds the text in written-out
        // form, so the removal that follows for cutting does not affect it.
        ablage->setMimeData(AuswahlAlsMimeDaten(c));
        if (index == kAusschneiden) {
            c.removeSelectedText();
            txt->setTextCursor(c);
        }
        break;
    }
    case kEinfuegen:
        if (MimeDatenEinfuegen(c, QGuiApplication::clipboard()->mimeData()))
            txt->setTextCursor(c);
        break;
    case kFett:
    case kKursiv:
    case kUnterstreichen:
        // Qt toggles a checkable action before it reports the click, so isChecked() is already the
        // state the user wants.
        merkmalSetzen(txt, index, knopf->isChecked());
        break;
    case kLinksbuendig:
    case kZentrieren:
    case kRechtsbuendig: {
        // A click on the alignment button that is already pressed releases it and arrives here
        // unchecked; the paragraphs keep their alignment.
        if (!knopf->isChecked())
            break;
        txt->setAlignment(index == kLinksbuendig ? Qt::AlignLeft : index == kZentrieren ? Qt::AlignHCenter : Qt::AlignRight);
        // SymbolleisteAnlegen puts the three buttons in no action group, so nothing but this loop
        // releases the other two after a click.
        for (int andere : {int(kLinksbuendig), int(kZentrieren), int(kRechtsbuendig)})
            if (andere != index)
                knopfDruecken(tlb, andere, false);
        break;
    }
    default:
        break;
    }
}

void AuswahlAnzeigen(QTextEdit* txt, QToolBar* tlb, QComboBox* comFontname, QComboBox* comFontSize)
{
    if (!txt)
        return;
    const QTextCursor c = txt->textCursor();
    // While the box loads a text, it has no cursor of its own yet.
    if (c.isNull())
        return;
    const auto formate = formateDerAuswahl(c);

    // 1. Font name.
    if (comFontname) {
        // Setting the index from code does not emit activated(), the signal Verbinden listens to.
        // Showing a font or size therefore never writes it back into the text.
        const QString schrift = AuswahlSchriftart(txt);
        if (schrift.isEmpty()) {
            comFontname->setCurrentIndex(-1);
        } else if (schrift != comFontname->currentText()) {
            // A font the texts name ("Arial") is shown as the installed font that stands in for it.
            int eintrag = comFontname->findText(schrift, Qt::MatchFixedString | Qt::MatchCaseSensitive);
            if (eintrag < 0)
                eintrag = comFontname->findText(druck::SchriftFamilie(schrift), Qt::MatchFixedString | Qt::MatchCaseSensitive);
            // Without a match for either name `eintrag` is -1, and the box shows no entry rather
            // than a wrong font.
            comFontname->setCurrentIndex(eintrag);
        }
    }
    // 2. Font size.
    if (comFontSize) {
        const double groesse = AuswahlSchriftgroesse(txt);
        if (groesse <= 0) {
            comFontSize->setCurrentIndex(-1);
        } else if (groesse != vb::Val(comFontSize->currentText())) {
            // Unless the box already shows the exact size, the entry for the nearest whole size is
            // sought: 8.25 points select "8", 10.5 select "11". Without such an entry the box is
            // left with none chosen.
            const long ganzzahlig = std::lround(groesse);
            int gefunden = -1;
            for (int i = 0; i < comFontSize->count() && gefunden < 0; ++i)
                if (vb::Val(comFontSize->itemText(i)) == double(ganzzahlig))
                    gefunden = i;
            comFontSize->setCurrentIndex(gefunden);
        }
    }
    if (!tlb)
        return;
    // 3. Delete, cut and copy need a selection.
    for (int k : {int(kLoeschen), int(kAusschneiden), int(kKopieren)})
        if (QAction* a = Knopf(tlb, k))
            a->setEnabled(c.hasSelection());
    // 4. The attributes and the alignment.
    knopfDruecken(tlb, kFett, ganz(formate, fettVon));
    knopfDruecken(tlb, kKursiv, ganz(formate, kursivVon));
    knopfDruecken(tlb, kUnterstreichen, ganz(formate, unterVon));
    // Empty when the paragraphs differ, which releases all three buttons, since the comparison
    // below needs a value.
    const std::optional<int> ausrichtung = ausrichtungDerAuswahl(c);
    for (int k : {int(kLinksbuendig), int(kZentrieren), int(kRechtsbuendig)})
        knopfDruecken(tlb, k, ausrichtung && *ausrichtung == k);
}

// Handles Ctrl or Ctrl+Shift with F, K or U and returns true only when the key was used, which
// makes Textfilter swallow it. The bar may be null; the text is formatted all the same.
bool TastenKuerzel(int shift, int keyCode, QTextEdit* txt, QToolBar* tlb)
{
    if ((shift != 2 && shift != 3) || !txt)
        return false;
    int knopf = 0;
    bool (*merkmal)(const QTextCharFormat&) = nullptr;
    switch (keyCode) {
    case 'F':
        knopf = kFett;
        merkmal = fettVon;
        break;
    case 'K':
        knopf = kKursiv;
        merkmal = kursivVon;
        break;
    case 'U':
        knopf = kUnterstreichen;
        merkmal = unterVon;
        break;
    default:
        return false;
    }
    // Read before the change: the attribute goes off only if the whole selection has it. With one
    // bold and one plain word, the first Ctrl+F makes both bold and the second makes both plain.
    const bool neu = !ganz(formateDerAuswahl(txt->textCursor()), merkmal);
    merkmalSetzen(txt, knopf, neu);
    knopfDruecken(tlb, knopf, neu);
    return true;
}

// The caller owns the returned object until it hands it on, as SymbolleisteKlick does to the
// clipboard.
QMimeData* AuswahlAlsMimeDaten(const QTextCursor& auswahl)
{
    auto* daten = new QMimeData;
    QTextDocument teil;
    // Text that names no font or size of its own relies on the document's default font. Without
    // this line the copy would fall back on the default of a fresh document.
    if (const QTextDocument* quelle = auswahl.document())
        teil.setDefaultFont(quelle->defaultFont());
    QTextCursor(&teil).insertFragment(auswahl.selection());
    daten->setData(kRtfFormat, rtf::RtfSchreiben(teil).toLatin1());
    // Paragraphs as lines; QTextCursor::selectedText() would give U+2029 between them.
    daten->setText(auswahl.selection().toPlainText());
    return daten;
}

bool MimeDatenLesbar(const QMimeData* daten) { return daten && (daten->hasFormat(kRtfFormat) || daten->hasText()); }

// Prefers RTF, which keeps the formatting, over plain text. Either insertion replaces the cursor's
// selection and moves the cursor behind the new text, so the caller should set it back into its
// text box. False means that nothing was inserted.
bool MimeDatenEinfuegen(QTextCursor& cursor, const QMimeData* daten)
{
    if (!daten)
        return false;
    if (daten->hasFormat(kRtfFormat)) {
        // RTF is 7-bit text: everything beyond ASCII is escaped.
        const QString text = QString::fromLatin1(daten->data(kRtfFormat));
        QTextDocument teil;
        if (const QTextDocument* ziel = cursor.document())
            teil.setDefaultFont(ziel->defaultFont());
        rtf::RtfLesen(text, teil);
        cursor.insertFragment(QTextDocumentFragment(&teil));
        return true;
    }
    if (daten->hasText()) {
        cursor.insertText(daten->text());
        return true;
    }
    return false;
}

// Call it once for each text box: a second call would connect the bar again, and one click on the
// paste button would insert twice. The bar and the boxes may each be null. The connections have
// the text box as context and end with it.
void Verbinden(QTextEdit* txt, QToolBar* tlb, QComboBox* comFontname, QComboBox* comFontSize)
{
    if (!txt)
        return;
    txt->installEventFilter(new Textfilter(txt, tlb, comFontname, comFontSize));
    // Changes only the controls, not the text or the cursor, so it cannot set off the two signals
    // it is connected to.
    auto zeigen = [=] { AuswahlAnzeigen(txt, tlb, comFontname, comFontSize); };
    QObject::connect(txt, &QTextEdit::cursorPositionChanged, txt, zeigen);
    QObject::connect(txt, &QTextEdit::selectionChanged, txt, zeigen);
    if (tlb)
        QObject::connect(tlb, &QToolBar::actionTriggered, txt, [=](QAction* knopf) {
            // The signal comes for any action on the bar; those without a button index are left to
            // whoever added them, and the focus stays where it is.
            if (KnopfIndex(knopf) == 0)
                return;
            SymbolleisteKlick(txt, knopf, tlb);
            txt->setFocus();
        });
    // activated() comes only from a choice by the user, also when the entry already shown is
    // picked again. Focus then returns to the text, so that typing goes on with the new font.
    if (comFontname)
        QObject::connect(comFontname, &QComboBox::activated, txt, [=] {
            basScrolllisten::SchriftartSetzen(comFontname, txt);
            txt->setFocus();
        });
    if (comFontSize)
        QObject::connect(comFontSize, &QComboBox::activated, txt, [=] {
            SchriftgroesseSetzen(comFontSize, txt);
            txt->setFocus();
        });
}

} // namespace basRichtext
