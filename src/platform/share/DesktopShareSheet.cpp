/*
 * Builds a mailto address from a share request and passes it to the current URL opener, whose
 * answer becomes the result of the share.
 */
#include "platform/share/DesktopShareSheet.h"

#include "platform/UrlOpener.h"
#include "platform/http/Url.h"

namespace platform {

std::string DesktopShareSheet::MailAddressFor(const ShareRequest& request) {
    std::string body = request.body;
    // A link already inside the body is not repeated. Body "Look" and link "L" give "Look", a
    // blank line, then "L".
    if (!request.link.empty() && body.find(request.link) == std::string::npos) body += (body.empty() ? "" : "\n\n") + request.link;
    if (!request.file.empty()) body += (body.empty() ? "" : "\n\n") + request.file.string();
    Url::Query query;
    if (!request.subject.empty()) query.emplace_back("subject", request.subject);
    query.emplace_back("body", body);
    return Url::AppendQuery("mailto:", query);
}

bool DesktopShareSheet::Hand(const ShareRequest& request) { return UrlOpener::Current()->Open(MailAddressFor(request)); }

}  // namespace platform
