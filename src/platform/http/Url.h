#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Small helpers for the addresses Lumora builds and receives.
class Url {
public:
    using Query = std::vector<std::pair<std::string, std::string>>;

    // Percent-encodes everything but the unreserved characters (letters, digits, "-._~"), so a value
    // can never add a parameter or end the query.
    static std::string EscapeQueryValue(std::string_view value);
    // Appends "name=value" pairs, both escaped, after "?" or "&" as the address needs.
    static std::string AppendQuery(std::string url, const Query& query);

    // Lower-cased scheme ("https", "file"), or empty when the text has none.
    static std::string Scheme(std::string_view url);
    static bool IsHttps(std::string_view url) { return Scheme(url) == "https"; }
    static bool IsWeb(std::string_view url);

    // Turns a local path into a "file:///" address a request can read; web and file addresses stay
    // as they are. "/a/b.csv" becomes "file:///a/b.csv"; an empty path gives "file:///".
    static std::string EnsureValidPath(std::string_view path);
    // The "file:///" address of a local path, leading slashes dropped. Bytes an address cannot hold
    // as they are (a blank, "#", "?", "%", non-ASCII) are percent-encoded, so the request reads that
    // very file: the app's own names carry a blank before their same-second count.
    static std::string FileAddress(std::string_view path);
};

}  // namespace platform
