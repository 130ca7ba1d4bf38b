#include "RandomGenerator.h"

namespace utils {

std::mt19937 &randomGenerator()
{
    static std::mt19937 generator([] {
        std::random_device device;
        return static_cast<std::mt19937::result_type>(device());
    }());
    return generator;
}

std::mutex &randomGeneratorMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace utils
