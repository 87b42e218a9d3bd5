// A library whose folder holds no source yet still needs one translation unit.
namespace { [[maybe_unused]] int orvLeereBibliothek = 0; }
