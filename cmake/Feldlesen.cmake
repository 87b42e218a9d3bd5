cmake_policy(SET CMP0057 NEW)
# Fails when window code reads a number, amount or date field by converting its text itself
# (`ZahlAusText`, `DatumAusText`, `vb::Val`, … of `txtText()`, `Text()` or `text()`) instead of
# asking the field (`Feldwert`, the typed readers), which give no value while the field refuses its
# text. Labels (`lbl…`) show figures the program wrote and are no input.
# cmake -DQUELLEN=<source dir> -DORDNER=<folders> -P Feldlesen.cmake
set(_erlaubt
  "Formulare/Feldwert.cpp"  # the one reader
  "Formulare/basNET.cpp"    # the key filter judges the text it types
)
set(_lesen "(ZahlAusText|DatumAusText|DatumstextAlsZahl|JahrAusDatumstext|TextInCent|vb::Val|CInt|CLng|CDbl|toInt|toDouble|toLongLong)\\(")
set(_text "(txtText\\(\\)|->Text\\(\\)|\\.Text\\(\\)|->text\\(\\)|\\.text\\(\\))")
set(_fehler "")
foreach(_ordner IN LISTS ORDNER)
  file(GLOB _dateien "${QUELLEN}/${_ordner}/*.cpp")
  foreach(_datei IN LISTS _dateien)
    file(RELATIVE_PATH _rel "${QUELLEN}" "${_datei}")
    if(_rel IN_LIST _erlaubt)
      continue()
    endif()
    file(STRINGS "${_datei}" _zeilen REGEX "${_lesen}.*${_text}")
    foreach(_zeile IN LISTS _zeilen)
      string(STRIP "${_zeile}" _zeile)
      if(_zeile MATCHES "^//")
        continue()
      endif()
      # A label, a grid cell or a list entry shows what the program put there.
      string(REGEX REPLACE "[A-Za-z_]*lbl[A-Za-z_0-9]*(\\[[^]]*\\])?(->|\\.)text\\(\\)" "" _ohne "${_zeile}")
      if(NOT _ohne MATCHES "${_lesen}.*${_text}")
        continue()
      endif()
      string(APPEND _fehler "  ${_rel}: ${_zeile}\n")
    endforeach()
  endforeach()
endforeach()
if(_fehler)
  message(FATAL_ERROR "Felder, deren Text ohne Feldwert gelesen wird (Feldwert oder die typisierten Leser verwenden):\n${_fehler}")
endif()
message(STATUS "Feldlesen: jedes Zahlen- und Datumsfeld wird über Feldwert gelesen")
