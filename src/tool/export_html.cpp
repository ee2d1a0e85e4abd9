#include "tool/export_files.h"

namespace gv {

ExportFiles HtmlExport(const LeagueReport&) { return {}; }

}  // namespace gv
