// Values kept in single precision (the runtime's Single) are rounded to it even when the compiler
// handles two of them at once.
#include <gtest/gtest.h>

namespace {

struct Eingabe {
    double a, b;
};
struct Ziel {
    double kv, st;
};
double einfach(double w) { return double(float(w)); }

__attribute__((noinline)) void speichern(Ziel& z, const Eingabe& e)
{
    z.st = einfach(e.a);
    z.kv = einfach(e.b);
}

} // namespace

TEST(EinfacheGenauigkeit, ZweiNachbarwerteWerdenGerundet)
{
    Ziel z{};
    speichern(z, {12.34, 12.34});
    EXPECT_EQ(z.kv, double(12.34f));
    EXPECT_EQ(z.st, double(12.34f));
    EXPECT_NE(z.kv, 12.34);
}
