#include "core/ExtentionMethods.h"

#include <chrono>
#include <cmath>

#include "platform/device/Clipboard.h"

namespace Brevanto::Core {

std::string ExtentionMethods::RemoveExtention(std::string_view path) {
    const std::size_t nameStart = path.find_last_of("/\\");
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) return std::string(path);
    if (nameStart != std::string_view::npos && dot < nameStart) return std::string(path);
    return std::string(path.substr(0, dot));
}

bool ExtentionMethods::IsValid(float num) {
    return !std::isnan(num) && !std::isinf(num);
}

float ExtentionMethods::Remap(float value, float from1, float to1, float from2, float to2) {
    return from2 + (value - from1) / (to1 - from1) * (to2 - from2);
}

float ExtentionMethods::Remap(int value, float from1, float to1, float from2, float to2) {
    return Remap(static_cast<float>(value), from1, to1, from2, to2);
}

float ExtentionMethods::DivideFloat(std::int64_t a, std::int64_t b, std::int64_t precision) {
    if (b == 0 || precision == 0) return 0.0f;
    const std::int64_t scaled = a * precision / b;
    return static_cast<float>(scaled) / static_cast<float>(precision);
}

BigInteger ExtentionMethods::BigPow(float coefficient, const BigInteger& baseValue, int exponent,
                                    int precision) {
    if (exponent < 0) throw std::out_of_range("BigPow exponent must not be negative");
    if (precision == 0) throw std::domain_error("Precision must not be 0");
    const BigInteger c(TruncateToInt32(static_cast<float>(precision) * coefficient));
    const BigInteger power = BigInteger::Pow(c, static_cast<unsigned long>(exponent));
    const BigInteger scale = BigInteger::Pow(BigInteger(precision), static_cast<unsigned long>(exponent));
    return baseValue * power / scale;
}

void ExtentionMethods::CopyToClipboard(std::string_view text) {
    Engine::Device::Clipboard::SetText(text);
}

Engine::Color ExtentionMethods::SetAlpha(Engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

std::mt19937& ExtentionMethods::RandomGenerator() {
    static std::mt19937 generator(
        static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::steady_clock::now().time_since_epoch())
                                       .count()));
    return generator;
}

void ExtentionMethods::SeedRandom(std::uint32_t seed) {
    RandomGenerator().seed(seed);
}

}  // namespace Brevanto::Core
