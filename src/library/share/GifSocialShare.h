#pragma once

#include <cstdint>
#include <string>

// Turns the share content of one GIF into the address of a share site and opens it with the
// system's URL opener; also writes mails. Callers make one for each share.
class GifSocialShare {
public:
    // The number of each site is fixed (callers and templates pass the number).
    enum class Social {
        Facebook = 0,
        Twitter_Mobile = 2,
        Tumblr = 3,
        VK = 4,
        Pinterest = 5,
        LinkedIn = 6,
        Odnoklassniki = 7,
        Reddit = 8,
        QQZone = 10,
        Weibo = 11,
        LineMe = 14,
        Skype = 15,
        Whatsapp = 16,
        Telegram = 17,
        FlipBoard = 18,
        Twitter = 1,
        GooglePlus = 9,
        Baidu = 12,
        MySpace = 13,
    };

    // The phone number every caller passes when there is none.
    static constexpr std::int64_t kNoPhoneNumber = 19876543210;
    // The setting (or environment variable) with the GIF service's web site, for the tweet page.
    static constexpr const char* WebUrlSetting = "LUMORA_GIF_WEB_URL";

    GifSocialShare();

    std::string facebookTemplate, twitterMobileTemplate, tumblrTemplate, vkTemplate, pinterestTemplate,
        linkedInTemplate, odnoklassnikiTemplate, redditTemplate, qqTemplate, weiboTemplate, lineMeTemplate,
        skypeTemplate, whatsappTemplate, telegramTemplate, flipBoardTemplate, mySpaceTemplate, baiduTemplate,
        googlePlusTemplate, twitterTemplate;

    void ShareTo(Social socialNetwork, const std::string& title, const std::string& description,
                 const std::string& imageUrl, const std::string& shareUrl, std::int64_t phoneNo,
                 const std::string& tags);
    // Opens "mailto:" + address + "?subject=" + subject + "&body=" + body, both escaped.
    void SendEmail(const std::string& toMailAddress, const std::string& subject, const std::string& body);

    static std::string LineBreak_URL() { return "%0D%0A"; }

    // The address ShareTo opens; the empty text for a number outside the table.
    std::string _MakeUrl(Social socialNetwork, const std::string& title, const std::string& description,
                         const std::string& imageUrl, const std::string& shareUrl, std::int64_t phoneNo,
                         const std::string& tags) const;
    // Percent-encoding of the text's UTF-8 bytes, a space as "%20".
    static std::string _EscapeURL(const std::string& text);

private:
    const std::string* TemplateOf(Social socialNetwork) const;
};
