// Key handling of the typed input field: the filter alone, and a key typed into the field as the
// keyboard delivers it (filter, KeyPress, insertion). Aim: well under 10 microseconds per key.
#include "Steuerelemente/OrvTextBox.h"
#include "Steuerelemente/OrvTextBoxLogik.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace {

void BM_TasteFilternBetragMitHoechstwert(benchmark::State& state)
{
    OrvTextBoxLogik::Feld feld;
    feld.format = vbEingabeBetraege;
    feld.anzahlKomma = 2;
    feld.setMaxValue(QStringLiteral("99999999"));
    const QString text = QStringLiteral("1234567,5");
    int taste = '0';
    for (auto _ : state) {
        benchmark::DoNotOptimize(OrvTextBoxLogik::TasteFiltern(feld, taste, text, 7, 0));
        taste = taste == '9' ? '0' : taste + 1;
    }
}
BENCHMARK(BM_TasteFilternBetragMitHoechstwert);

void BM_TasteFilternDatum(benchmark::State& state)
{
    OrvTextBoxLogik::Feld feld;
    feld.format = vbEingabeDatum;
    const QString text = QStringLiteral("12.03.20");
    for (auto _ : state)
        benchmark::DoNotOptimize(OrvTextBoxLogik::TasteFiltern(feld, ',', text, 8, 0));
}
BENCHMARK(BM_TasteFilternDatum);

// One key typed into a field on a window, then removed again so that the text stays short.
void BM_TasteImFeld(benchmark::State& state)
{
    QWidget fenster;
    auto* feld = new OrvTextBox(&fenster);
    feld->setEingabeFormat(vbEingabeBetraege);
    feld->setMaxValue(QStringLiteral("99999999"));
    int zaehler = 0;
    QObject::connect(feld, &OrvTextBox::KeyPress, feld, [&zaehler](int&) { ++zaehler; });
    fenster.show();
    QLineEdit* innen = feld->Text1();
    innen->setText(QStringLiteral("1234,5"));
    for (auto _ : state) {
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
        QCoreApplication::sendEvent(innen, &druck);
        innen->backspace();
    }
    benchmark::DoNotOptimize(zaehler);
}
BENCHMARK(BM_TasteImFeld);

} // namespace

namespace {

// For comparison: the same key typed into a plain QLineEdit (the share the toolkit takes).
void BM_TasteImQLineEdit(benchmark::State& state)
{
    QWidget fenster;
    auto* innen = new QLineEdit(&fenster);
    fenster.show();
    innen->setText(QStringLiteral("1234,5"));
    for (auto _ : state) {
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
        QCoreApplication::sendEvent(innen, &druck);
        innen->backspace();
    }
}
BENCHMARK(BM_TasteImQLineEdit);

} // namespace
