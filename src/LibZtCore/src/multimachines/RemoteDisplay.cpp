#include "multimachines/RemoteDisplay.h"

namespace MultiMachines {

QString RemoteDisplay::keyCodeToString(KeyCode key)
{
    switch (key) {
    case Key0:
    case Key1:
    case Key2:
    case Key3:
    case Key4:
    case Key5:
    case Key6:
    case Key7:
    case Key8:
    case Key9:
        return QStringLiteral("Key %1").arg(int(key));
    case KeyRemoteOff:
        return QStringLiteral("Key Remote Key management OFF");
    case KeyRemoteOn:
        return QStringLiteral("Key Remote Key management ON");
    case KeyEnter:
        return QStringLiteral("Key Enter");
    case KeyEscape:
        return QStringLiteral("Key Escape");
    case InvalidKey:
        break;
    }
    return QStringLiteral("INVALID KEY");
}

QString RemoteDisplay::lcdCommandToString(LCDCommand command)
{
    switch (command) {
    case CmdOff:
        return QStringLiteral("Off");
    case CmdInit:
        return QStringLiteral("Init");
    case CmdReset:
        return QStringLiteral("Reset");
    case CmdClearLine:
        return QStringLiteral("Clear line");
    case CmdEmptyLine:
        return QStringLiteral("Empty line");
    case CmdClearFunctionalMenuArea:
        return QStringLiteral("Clear menu area");
    case CmdClearDisplay:
        return QStringLiteral("Clear display");
    case CmdStrShow:
        return QStringLiteral("Show string");
    case CmdStrShowOk:
        return QStringLiteral("Show string OK");
    case CmdStrShowInv:
        return QStringLiteral("Show string inverted");
    case CmdStrShowInvOk:
        return QStringLiteral("Show string inverted OK");
    case CmdStrBlink:
        return QStringLiteral("Blink string");
    case CmdStrBlinkOk:
        return QStringLiteral("Blink string OK");
    case CmdStr_DA_VISUAL_PRG:
        return QStringLiteral("User input");
    case CmdStrShowFixed:
        return QStringLiteral("Show fixed string");
    case CmdStrShowFixedOk:
        return QStringLiteral("DGraf_Cmd_STR_DA_VISUAL_PRG_FIX_OK");
    case CmdStr_DA_VISUAL_2ndL:
        return QStringLiteral("DGraf_Cmd_STR_DA_VISUAL_2ndL");
    case CmdStr_DA_VISUAL_2ndL_OK:
        return QStringLiteral("DGraf_Cmd_STR_DA_VISUAL_2ndL_OK");
    case CmdStr_DA_VISUAL_PRENOTA:
        return QStringLiteral("DGraf_Cmd_STR_DA_VISUAL_PRENOTA");
    case CmdStr_DA_VISUAL_PRENOTA_OK:
        return QStringLiteral("DGraf_Cmd_STR_DA_VISUAL_PRENOTA_OK");
    case CmdStr_DA_VISUAL_TESTO_5x16:
        return QStringLiteral("DGraf_Cmd_STR_DA_VISUAL_TESTO_5x16");
    case CmdStr_DA_VISUAL_TESTO_5x16_OK:
        return QStringLiteral("DGraf_Cmd_STR_DA_VISUAL_TESTO_5x16_OK");
    case CmdStr_DA_VISUAL_TESTO_5x16_TEMP:
        return QStringLiteral("DGraf_Cmd_STR_DA_VISUAL_TESTO_5x16_TEMP");
    case CmdStr_DA_VISUAL_TESTO_5x16_TEMP_OK:
        return QStringLiteral("DGraf_Cmd_STR_DA_VISUAL_TESTO_5x16_TEMP_OK");
    case CmdStr_DA_VISUAL_EROGAZ:
        return QStringLiteral("DGraf_Cmd_STR_DA_VISUAL_EROGAZ");
    case CmdStr_DA_VISUAL_EROGAZ_OK:
        return QStringLiteral("DGraf_Cmd_STR_DA_VISUAL_EROGAZ_OK");
    case CmdStr_DA_VISUAL_EROGAZ_BLINK:
        return QStringLiteral("DGraf_Cmd_STR_DA_VISUAL_EROGAZ_BLINK");
    case CmdStr_DA_VISUAL_EROGAZ_BLINK_OK:
        return QStringLiteral("DGraf_Cmd_STR_DA_VISUAL_EROGAZ_BLINK_OK");
    case CmdStr_DA_VISUAL_EROGAZ_END:
        return QStringLiteral("DGraf_Cmd_STR_DA_VISUAL_EROGAZ_END");
    case CmdStr_DA_VISUAL_EROGAZ_END_OK:
        return QStringLiteral("DGraf_Cmd_STR_DA_VISUAL_EROGAZ_END_OK");
    case CmdStr_DA_VISUAL_PRG_OK:
        return QStringLiteral("DGraf_Cmd_STR_DA_VISUAL_PRG_OK");
    case CmdStr_DA_VISUAL_PRG_INV:
        return QStringLiteral("DGraf_Cmd_STR_DA_VISUAL_PRG_INV");
    case CmdStr_DA_VISUAL_PRG_INV_OK:
        return QStringLiteral("DGraf_Cmd_STR_DA_VISUAL_PRG_INV_OK");
    case CmdANIMAZ_DA_VISUAL:
        return QStringLiteral("DGraf_Cmd_ANIMAZ_DA_VISUAL");
    case CmdANIMAZ_DA_VISUAL_RUN:
        return QStringLiteral("DGraf_Cmd_ANIMAZ_DA_VISUAL_RUN");
    case CmdANIMAZ_BARRA_DA_VISUAL_RUN:
        return QStringLiteral("DGraf_Cmd_ANIMAZ_BARRA_DA_VISUAL_RUN");
    case CmdANIMAZ_BARRA_DA_VISUAL:
        return QStringLiteral("DGraf_Cmd_ANIMAZ_BARRA_DA_VISUAL");
    case CmdANIMAZ_BARRA_DA_VISUAL_END:
        return QStringLiteral("DGraf_Cmd_ANIMAZ_BARRA_DA_VISUAL_END");
    case CmdIMMAGINE_DA_VISUAL:
        return QStringLiteral("DGraf_Cmd_IMMAGINE_DA_VISUAL");
    case CmdIMMAGINE_DA_VISUAL_OK:
        return QStringLiteral("DGraf_Cmd_IMMAGINE_DA_VISUAL_OK");
    }
    return QStringLiteral("INVALID COMMAND");
}

} // namespace MultiMachines
