#pragma once

#include <cstddef>
#include <string>

namespace platform {

// What the game asks of the device it runs on.
class Device {
public:
    enum class Language { None, Korean, English };

    virtual ~Device() = default;
    // A random identifier made once and kept in the preferences.
    virtual std::string uniqueIdentifier() = 0;
    // The operating system's name, release and machine.
    virtual std::string operatingSystem() = 0;
    // The machine's product name, else "Desktop PC".
    virtual std::string model() = 0;
    // The system's language from its locale settings.
    virtual Language systemLanguage() = 0;

    // The device the game uses; a DesktopDevice until a test sets another.
    static Device& current();
    // Takes no ownership; nullptr goes back to the built-in desktop device.
    static void setCurrent(Device* device);
};

// This computer.
class DesktopDevice : public Device {
public:
    static constexpr const char* kIdentifierKey = "DeviceUniqueIdentifier";
    static constexpr const char* kDefaultModel = "Desktop PC";

    explicit DesktopDevice(std::string productNamePath = "/sys/class/dmi/id/product_name")
        : productNamePath_(std::move(productNamePath)) {}

    std::string uniqueIdentifier() override;
    std::string operatingSystem() override;
    std::string model() override;
    // The first set of LC_ALL, LC_MESSAGES and LANG decides: "ko..." Korean, "en..." English.
    Language systemLanguage() override;

private:
    std::string productNamePath_;
};

// count random bytes from the system's source, in lower-case hex.
std::string randomHex(std::size_t count);

}  // namespace platform
