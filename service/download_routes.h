#pragma once

namespace kalvoran {

class Downloads;
class Router;

// GET /downloads/version.json and GET /downloads/official-papers/{fileName}.
void addDownloadRoutes(Router& router, const Downloads& downloads);

} // namespace kalvoran
