// The export's page reader: wherever the quick way is sure of a page, its
// cells are exactly those of the document way, in both forms, and the
// reader as a whole answers as the document way does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/sign_rows.h"

namespace {

using namespace brivon;

// Every cell of every row, and the page's counts, as one text.
std::string shown(const model::SignRowsPage& page) {
  std::string out = std::to_string(page.records) + "/" + std::to_string(page.unreadable) + "/" +
                    std::to_string(page.total) + (page.totalReadable ? "" : "?");
  for (const auto& field : page.FieldList) out += "|f" + field.FieldName;
  for (std::size_t r = 0; r < page.rows.size(); ++r) {
    out += "\n";
    for (std::size_t k = 0; k < page.rows.cellCount(r); ++k) {
      const auto cell = page.rows.cell(r, k);
      out += std::to_string(cell.label.size()) + ":" + std::string(cell.label) +
             std::to_string(cell.payload.size()) + ":" + std::string(cell.payload);
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const auto form : {model::SignCellForm::Text, model::SignCellForm::Json}) {
    const auto byDocument = model::detail::readSignRowsByDocument(text, form);
    model::SignRowsPage quick;
    quick.rows = model::SignRows(form);
    if (model::detail::readSignRowsQuickly(text, quick)) {
      if (!byDocument.ok() || shown(quick) != shown(*byDocument)) std::abort();
    }
    const auto read = model::readSignRowsPage(text, form);
    if (read.ok() != byDocument.ok()) std::abort();
    if (read.ok() ? shown(*read) != shown(*byDocument) : read.message() != byDocument.message()) {
      std::abort();
    }
  }
  return 0;
}
