#include "guicustomization/GuiCustomizationDefaults.h"

#include <cstring>

namespace GuiCustomizationDefaults {

QByteArray builtInImageBase64(QString const &name)
{
    struct BuiltIn
    {
        char const *name;
        char const *base64;
    };
    static BuiltIn const builtIns[] = { { applicationLogoValue, logoDefaultArray },
        { backgroundValue, backgroundDefaultArray }, { secondBackgroundValue, secondBackgroundDefault },
        { circleValue, circleDefaultArray }, { leftArrowValue, leftArrowArray }, { rightArrowValue, rightArrowArray },
        { backgroundBeverageOnValue, backgroundBeverageOnArray },
        { backgroundBeverageOffValue, backgroundBeverageOffArray },
        { beverageCarouselBackValue, beverageCarouselBackArray },
        { beverageCarouselFrontValue, beverageCarouselFrontArray }, { webPageEnterValue, webPageEnterDefaultArray },
        { webPageLeaveValue, webPageLeaveDefaultArray } };
    for (BuiltIn const &builtIn : builtIns) {
        if (name == QLatin1String(builtIn.name))
            return QByteArray::fromRawData(builtIn.base64, int(std::strlen(builtIn.base64)));
    }
    return QByteArray();
}

} // namespace GuiCustomizationDefaults
