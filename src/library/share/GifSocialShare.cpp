/*
 * Builds the address of a share site from a text template and hands it to the system's URL opener.
 * The constructor fills one template for each site; a share looks up the template by the site's
 * number, escapes the content, puts it in place of the numbered placeholders and opens the result.
 * Mails take a shorter way: their address is joined directly, without a template. The templates
 * are plain members read at the time of the share, so a changed template takes effect with the
 * next one.
 */
#include "library/share/GifSocialShare.h"

#include "library/ServiceSetting.h"
#include "platform/UrlOpener.h"
#include "platform/http/Url.h"

namespace {

// A space and a blank line in the text the site receives.
constexpr const char* kGap = "%20%0D%0A%0D%0A";

}  // namespace

// The placeholders are positions in the argument list of _MakeUrl: {0} title, {1} description, {2}
// image link, {3} shared link, {4} phone number, {5} tags. A template names just the ones its site
// takes. The rest of a template is copied into the address unchanged, so fixed text in it must
// already be percent-encoded, as kGap is.
GifSocialShare::GifSocialShare()
    : facebookTemplate("https://www.facebook.com/sharer/sharer.php?u={3}"),
      twitterMobileTemplate("https://twitter.com/intent/tweet?url={3}&text={1}&via={2}&hashtags={5}"),
      tumblrTemplate("https://www.tumblr.com/widgets/share/tool?canonicalUrl={3}&caption={1}&tags={5}"),
      vkTemplate("https://vk.com/share.php?title={0}&comment={1}&url={3}"),
      pinterestTemplate("https://pinterest.com/pin/create/button/?url={3}&media={2}&description={1}"),
      linkedInTemplate("https://www.linkedin.com/shareArticle?mini=true&url={3}"),
      odnoklassnikiTemplate("https://connect.ok.ru/offer?url={3}&title={0}&imageUrl={2}"),
      redditTemplate(std::string("https://www.reddit.com/submit?url={3}&title={0}") + kGap + "{1}"),
      qqTemplate("https://sns.qzone.qq.com/cgi-bin/qzshare/cgi_qzshare_onekey?url={3}&title={0}"),
      weiboTemplate(std::string("https://service.weibo.com/share/share.php?appkey=&title={0}") + kGap + "{1}&url={3}"),
      lineMeTemplate(std::string("https://social-plugins.line.me/share/ui?text={0}") + kGap + "{1}&url={3}"),
      skypeTemplate(std::string("https://web.skype.com/share?url={3}&text={0}") + kGap + "{1}"),
      // Description and link are parted like every other piece: a space and a blank line.
      whatsappTemplate(std::string("https://api.whatsapp.com/send?phone={4}&text={0}") + kGap + "{1}" + kGap + "{3}"),
      telegramTemplate(std::string("https://t.me/share/url?url={3}&text={0}") + kGap + "{1}"),
      flipBoardTemplate("https://share.flipboard.com/bookmarklet/popout?v=2&url={3}"),
      mySpaceTemplate("https://myspace.com/post?u={3}&t={0}&c={1}"),
      baiduTemplate("https://cang.baidu.com/do/add?it={1}&iu={3}"),
      googlePlusTemplate("https://plus.google.com/share?url={3}") {
    // The tweet page lives on the GIF service's web site, which is a setting like its other hosts.
    const std::string site = ServiceSetting::ReadAddress(WebUrlSetting);
    // Without the setting the template stays empty, and _MakeUrl then gives an empty address, just
    // as it does for an unknown site number.
    twitterTemplate = site.empty() ? std::string() : site + "/gifs/{2}/tweet";
}

const std::string* GifSocialShare::TemplateOf(Social socialNetwork) const {
    // There is no default case, so a compiler that checks switches over enums can report a site
    // that was added without a template.
    switch (socialNetwork) {
        case Social::Facebook: return &facebookTemplate;
        case Social::Twitter: return &twitterTemplate;
        case Social::Twitter_Mobile: return &twitterMobileTemplate;
        case Social::Tumblr: return &tumblrTemplate;
        case Social::VK: return &vkTemplate;
        case Social::Pinterest: return &pinterestTemplate;
        case Social::LinkedIn: return &linkedInTemplate;
        case Social::Odnoklassniki: return &odnoklassnikiTemplate;
        case Social::Reddit: return &redditTemplate;
        case Social::GooglePlus: return &googlePlusTemplate;
        case Social::QQZone: return &qqTemplate;
        case Social::Weibo: return &weiboTemplate;
        case Social::Baidu: return &baiduTemplate;
        case Social::MySpace: return &mySpaceTemplate;
        case Social::LineMe: return &lineMeTemplate;
        case Social::Skype: return &skypeTemplate;
        case Social::Whatsapp: return &whatsappTemplate;
        case Social::Telegram: return &telegramTemplate;
        case Social::FlipBoard: return &flipBoardTemplate;
    }
    // Reached when a caller has cast a number that is not in the enum, such as 19; _MakeUrl turns
    // the null into an empty address.
    return nullptr;
}

std::string GifSocialShare::_EscapeURL(const std::string& text) { return platform::Url::EscapeQueryValue(text); }

std::string GifSocialShare::_MakeUrl(Social socialNetwork, const std::string& title, const std::string& description,
                                     const std::string& imageUrl, const std::string& shareUrl, std::int64_t phoneNo,
                                     const std::string& tags) const {
    const std::string* pattern = TemplateOf(socialNetwork);
    if (!pattern) return {};
    // The order here is the meaning of the placeholder numbers, so it must change together with
    // the templates. The number that stands for "no phone" becomes an empty text, which leaves
    // WhatsApp's "phone=" without a value.
    const std::string arguments[6] = {_EscapeURL(title),
                                      _EscapeURL(description),
                                      _EscapeURL(imageUrl),
                                      _EscapeURL(shareUrl),
                                      phoneNo == kNoPhoneNumber ? std::string() : std::to_string(phoneNo),
                                      tags};
    // One pass, so a placeholder inside an argument is never replaced again.
    std::string address;
    for (std::size_t i = 0; i < pattern->size(); ++i) {
        const char c = (*pattern)[i];
        // A placeholder is exactly three characters: a brace, a digit from 0 to 5 and a closing
        // brace. The bound lets it be the end of the template: in "u={3}", of size 5, the brace is
        // at 2 and 2 + 2 < 5 holds. Anything else, such as "{7}", is copied as it stands.
        if (c == '{' && i + 2 < pattern->size() && (*pattern)[i + 2] == '}' && (*pattern)[i + 1] >= '0' &&
            (*pattern)[i + 1] <= '5') {
            address += arguments[(*pattern)[i + 1] - '0'];
            // Together with the loop's own step this passes over the three characters of the
            // placeholder.
            i += 2;
        } else {
            address += c;
        }
    }
    return address;
}

void GifSocialShare::ShareTo(Social socialNetwork, const std::string& title, const std::string& description,
                             const std::string& imageUrl, const std::string& shareUrl, std::int64_t phoneNo,
                             const std::string& tags) {
    platform::UrlOpener::Current()->Open(_MakeUrl(socialNetwork, title, description, imageUrl, shareUrl, phoneNo, tags));
}

// Line breaks in the body survive because they are escaped too: "a\n\nb" is sent as "a%0A%0Ab". An
// empty address is allowed and gives "mailto:?subject=...", a mail without a recipient.
void GifSocialShare::SendEmail(const std::string& toMailAddress, const std::string& subject, const std::string& body) {
    platform::UrlOpener::Current()->Open("mailto:" + toMailAddress + "?subject=" + _EscapeURL(subject) +
                                         "&body=" + _EscapeURL(body));
}
