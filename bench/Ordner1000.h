#pragma once
// A folder of 1,000 employees with ten years of fully written payroll accounts, shared by the
// benchmarks that work on a whole folder (trial copy, compaction, external backup).
#include <QString>
#include <QTemporaryDir>

namespace bench {

constexpr int kDienstnehmer = 1000;
constexpr int kErstesJahr = 2001;
constexpr int kJahre = 10;

// Folder 1 of 2010 with kDienstnehmer employees and twelve payroll-account rows per employee and
// year, every column of a row written (amounts with cents, short texts).
struct Ordner1000 {
    QTemporaryDir verzeichnis;
    QString arbeitsverzeichnis;

    Ordner1000();
    // Makes it the open folder of the program.
    void oeffnen();
};

} // namespace bench
