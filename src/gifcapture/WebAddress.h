#pragma once

#include <string>

// Addresses from outside (the remote configuration, web replies) are opened or shared only when
// they are absolute http or https addresses with a host.
namespace WebAddress {

bool IsHttpOrHttps(const std::string& url);

}  // namespace WebAddress
