#pragma once

// The share sites a GIF link can be sent to, numbered as the share-link builder numbers them.
enum class GifShareTarget {
    Facebook = 0, Twitter = 1, Twitter_Mobile = 2, Tumblr = 3, VK = 4, Pinterest = 5, LinkedIn = 6,
    Odnoklassniki = 7, Reddit = 8, GooglePlus = 9, QQZone = 10, Weibo = 11, Baidu = 12, MySpace = 13,
    LineMe = 14, Skype = 15, Whatsapp = 16, Telegram = 17, FlipBoard = 18
};
