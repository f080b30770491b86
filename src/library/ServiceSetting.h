#pragma once

#include <string>

// Addresses and keys of the outside web services. None is built in: each comes from the environment
// variable of its name, else from the settings store's text under the same name, else it is empty
// and the client that needs it reports that it is not set up.
class ServiceSetting {
public:
    ServiceSetting() = delete;

    static std::string Read(const std::string& name);
    // A service's base address without the trailing "/" (so paths can be appended as they stand).
    static std::string ReadAddress(const std::string& name);

    // Whether requests may go to the address: https, or plain http to 127.0.0.1 (the test servers).
    static bool IsServiceAddress(const std::string& url);
    // The address with the value of every key parameter ("api_key", "key") written as "***", for logs.
    static std::string MaskKeys(const std::string& url);
};
