#pragma once
// Gives a label room above its text for what its font draws above the ascent: the dots of the
// capital umlauts ("Ü", "Ä", "Ö") reach higher than the font's ascent, and a label exactly as tall
// as the font's height would cut them ("Überstunden" showing as "Uberstunden"). The label's top
// margin becomes that height; its size hint grows with it.
class QLabel;

void UmlautRaumGeben(QLabel* beschriftung);
