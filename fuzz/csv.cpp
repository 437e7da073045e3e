// The CSV reader and its strict cell readers.
#include "foundation/Csv.hpp"
#include "foundation/DataTables.hpp"
#include "support/FuzzInput.hpp"

// Parses the input as CSV and passes every field to all four cell readers, so each reader also
// meets text written for another type. The results are dropped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using yorunagi::Csv;
  const Csv::Document document = Csv::Parse(yorunagi::fuzz::Text(data, size));
  for (const auto& record : document.records) {
    for (const auto& field : record.fields) {
      Csv::ParseInt(field.text);
      Csv::ParseFloat(field.text);
      Csv::ParseBool(field.text);
      yorunagi::DamageRate::Parse(field.text);
    }
  }
  return 0;
}
