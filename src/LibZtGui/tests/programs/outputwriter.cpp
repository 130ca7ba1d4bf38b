// Writes a hex-encoded text to its standard output or standard error: "outputwriter stdout|stderr <hex>".
#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char *argv[])
{
    if (argc != 3)
        return 2;
    std::FILE *stream = std::strcmp(argv[1], "stderr") == 0 ? stderr : stdout;
    std::string text;
    for (char const *hex = argv[2]; hex[0] && hex[1]; hex += 2)
        text.push_back(char(std::stoi(std::string(hex, 2), nullptr, 16)));
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
    return 0;
}
