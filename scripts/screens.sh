#!/usr/bin/env bash
# Takes pictures of the program's screens: each scenario runs the built program in an application root of its
# own under Xvfb (1080x1920x24) with the scenario's environment file, drives it with xdotool (touches, keys,
# typed text), saves PNGs with ImageMagick's import and checks the expected words with tesseract.
#
#   scripts/screens.sh [--build DIR] [--timeout SECONDS] [scenario...]
#
# Scenarios (all when none is given):
#   start-up and machine states: startup firstuse recovery heating outofservice energysaving
#   customer grids and prompts:  categories productgrid filters credit webarea
#   customer sale:               product cupchoice creditpanel dispensing takebeverage enddialog keypad info
#   paid sale on the machine of scripts/run.sh, read back over the audit line: paidsale
#   paid snack of a simulated attached machine on that machine:                paidsnack
#   the prices and names of a product list on that machine (Coffee with milk):  productlist
#   technician menu:             password frame rootpage (two failures set on the simulated board, the complete
#                                rinsing overdue)
#   technician pages:            lights componenttest (the table of technician_pages below), datetime display
#                                currentstatus (a failure set, its troubleshooting) failureshistory (two failures
#                                set) cleaning (the progress of a tea brewer rinsing on the simulated board)
#   daily actions and licences:  cashaction emptysolidwaste filling (the machine-content canisters, their levels
#                                counted) cleaningrinsing (in the table), licenses (the build's licence texts: the
#                                copyright text of Qt's core library)
#   payment pages:               validatorlines executivesettings (in the table, the Executive protocol staged for
#                                the second), payment-general (the decimal point's question on the prices)
#   product editor:              editorbeverages editorsnacks editorpromotions (lists, in the table), beverageform
#                                snackform promotionform (the form of a list's first row), quickcodes (a jug
#                                switched on that overflows the quick-selection codes staged near their limit),
#                                categoryform (Display Categories, the form of its first category), displaygrid (the
#                                Display page with its category grid), productlayout (a category's product layout)
#   machine content:             hotwaterkit (a valve free for the kit) nozzletypes coldproducts (in the table),
#                                canisters (the dialog of a canister), physicallayout (a layout change saved: the
#                                save-name choice), calibrations (the calibration dialog of a canister), on a machine
#                                staged with canisters of every group, the pumps with their nozzles and the cold unit
#   configuration:               configurationselection restoredefault importusb (no stick on the desktop)
#                                edittranslations (in the table)
#   recipe editor:               stepespresso stepinstant-program (a step's Advanced tab, from the timeline's
#                                bubble), wizardingredient-program (the step wizard's ingredient page, the milk
#                                chosen), sugarcustomization (a sugar customisation with its price table), on that
#                                machine with recipes valid for its canisters
#   media pages:                 playlist (the preview of a picture of its first playlist), feeds questionnaire
#                                (in the table)
#
#   scripts/screens.sh [--build DIR] --sheet [scenario...]
#
# builds DIR/screens/sheet.png from the pictures already taken of the scenarios (the technician ones when none is
# given, with the pictures of pages that the page tests take offscreen into DIR/screens/: disabilitymode,
# upsellinglayoutveltamiravel, upsellingform, ingredients, nutritionaldialog, cuptypes, cuptypes-tamber,
# cuptype-edition, physicallayoutveltamiravel and physicallayouttamber), one tile each with its name, with
# ImageMagick's montage.
# The pictures go to DIR/screens/<scenario>.png (DIR defaults to build/); the exit code is 0 when every scenario
# showed its words. Each step waits at most SECONDS (120 by default); SCREENS_KEEP=1 keeps every screen read in
# DIR/screens/<scenario>/ with its words. The program (target ZtVeltaMiravel with its plug-ins, GUI packages and
# factory configuration groups) and the root stagers (targets zt_screen_root and ZtStageMachineRoot) must be built
# in DIR.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
self="$root/scripts/screens.sh"
source "$root/scripts/machine-root.sh"
# tesseract and ImageMagick on one thread each: their OpenMP threads crawl on a machine whose cores are all busy,
# as under a parallel test run.
export OMP_THREAD_LIMIT=1 MAGICK_THREAD_LIMIT=1
build="$root/build"
timeout=120
all=(startup firstuse recovery heating outofservice energysaving
    categories productgrid filters credit webarea
    product cupchoice creditpanel dispensing takebeverage enddialog keypad info
    paidsale paidsnack productlist
    password frame rootpage)
pid=""

# The technician pages, one per line: name; the words its picture must hold; the search term typed in the frame's
# navigation; the words of the search results; the height (y) of the result row to touch; the words the touched
# row brings. A page issue adds its line here.
technician_pages() {
    cat <<'EOF'
lights;Lights|UVC lights|Technician;Light;Lights;456;UVC lights|Lights
componenttest;Test Components|Start|Technician;Test Components;Test Components;329;Start
favorites;List of Favorites|No favorites present;Shortcuts;Shortcuts;329;No favorites present
machinenumber;Machine Number and Name|Machine asset number|Machine name;Machine Number;Machine;312;Machine asset number
operatorinfo;Operator Information|Operator phone number|Society address;maintainer;Operator;329;Operator phone number
softwareversion;Information|Application SW version|Common version;SW version and;SW version;329;Application SW version
useraccess;User Access|User Profile|Technician|Distributor;User Access;User Access;312;User Profile|Access management
languages;Languages|Languages used|Disabled Languages;Languages;Languages;312;Languages used|Disabled Languages
eventhistory;Event History|Filter|Page|Technician;Show Events;Events;329;Event History|Filter
editorbeverages;Displayed beverages|Search|New;Displayed beverages;Displayed;329;Search|New beverage
editorsnacks;Displayed snacks|Search|New;Displayed snacks;Displayed;329;Search|New snack
editorpromotions;Available promotions|Search|New;Available promotions;Available;329;Search|New promotion
hotwaterkit;Kit Hot water|Select valve|Delete Hot Water Kit;Kit Hot;Kit Hot water;312;Select valve
nozzletypes;Nozzle Types|Mixer A|Hot Water|Capsules;Nozzle;Nozzle Types;329;Nozzle for Pump|Mixer A
coldproducts;Cold Products Id|Chocolate Bar|Id Code;Cold Products;Cold Products;329;Id Code
recipesavailable;Available recipes|New Recipe;Available recipes;Available recipes;329;New Recipe
generalsugar;General Sugar|Unique name|Step Count|Apply to all;General Sugar;General Sugar;329;Apply to all
generalsettings;General settings|Water tank|Power supply;General settings;;Machine general settings;Water tank
directselection;Direct Selection|Selection mode|Enable sugar preselection;Direct Selection;Direct Selection;329;Selection mode
canisterlevel;Canister Level|Decounter Enable|Grams Full Canister;Canister Level;Canister Level;329;Decounter Enable
coldwater;Cold Water|Is cold water Booth|Cold unit id;Cold Water;;Cold Water settings;Is cold water Booth
solidwaste;Solid Waste|Enable solid waste counter|grams;Solid Waste Settings;Solid Waste;329;Enable solid waste counter
espressosettings;Espresso|Init Brewer on boot|Empty check;Espresso Settings;Espresso Settings;329;Init Brewer on boot
fan;Fan Settings|Fan working mode|Fan Always ON;Fan;Fan;329;Fan working mode
automaticrinsing;Automatic Rinsing|Go to manual rinsing|Automatic rinsing;Automatic Rinsing;;Set rinsing events;Go to manual rinsing
cleaningwarnings;Complete Machine Rinsing|Beverages count|Make Cleaning warning a blocking Failure;Cleaning Warning;Cleaning Warning;329;Beverages count
nextmaintenance;Next Maintenance|Term|Beverages count;Next Maintenance;Next Maintenance;329;Term
grindersettings;Grinder 1|Enable Automatic grinder regulation;Grinder Regulation Settings;Grinder Regulation Settings;329;Enable Automatic grinder regulation
grindermove;Grinder 1 Manual movement|Confirm Move;Manual Movement;Manual Movement;329;Confirm Move
recipesinuse;Recipes in use|New Recipe;Recipes in use;Recipes in use;329;New Recipe
recipesunavailable;Unavailable recipes|New Recipe;Unavailable recipes;Unavailable recipes;329;New Recipe
energysavingsettings;Energy Saving Settings|Energy Saving enabled|Time without delivery;Energy Saving Settings;Energy Saving Settings;312;Energy Saving enabled|Soft Mode
energytimebands;Time Bands|Add event|Copy day profile;Time Bands;;Energy Saving Time Band;Add event|Copy day profile
coldwatercalibration;Cold Water calibration|Calibration of|Calibrate;Cold Water calibration;;Cold Water calibrations;Calibration of
syrup;Syrup Settings|Two Syrups|Frequency|Pump priming time;Syrup Settings;;Syrup movement;Two Syrups
automaticrinsing-mixer;Automatic Rinsing|RinsingMixer|Add automatic rinsing;Automatic Rinsing;;Set rinsing events;RinsingMixer
inactivityrinsing;Inactivity rinsing settings|Complete Machine Rinsing|Tea brewer Rinsing|180 minutes|2 hours;Inactivity;;Set inactivity rinsing settings;Complete Machine Rinsing
globalprice;Global product price|Filter|Payment Type;Global product price;;Global product price selection;Filter|Payment Type
productprices;Products prices|Filter|Payment Type;Products prices;;Products prices selection;Filter|Payment Type
freevendcode;Free Vend Code|FreeVend Code Enabled|All beverages Free Vend code;Free Vend;;Set free vend password;FreeVend Code Enabled
pricetimebands;Prices Timeband management|Add event|Copy day profile;Timeband;Pricelist changes;329;Add event
selectionnumbers;Beverage selection numbers|Export Beverage selection numbers|Export File;selection numbers;Beverage selection numbers;329;Export File
coinmechanism;Coin mechanism|Overpay enable|Maximum change|Alternative Payout;Coin mechanism;Coin mechanism;329;Overpay enable
coinattributes;Accepted|Coin value|Free Vend token;Accepted;Accepted;312;Coin value
cashless;Cashless mechanism|Show advanced options|Remote Selection on Cashless 1;Cashless mechanism;Cashless mechanism;329;Show advanced options
cashlesskeys;Cashless keys verification|Cashless 1|Please insert a key;Cashless keys;Cashless keys;329;Cashless 1
validatorlines;Validator line values|Line A Value|Line D Value|(cents);Validator line;Validator line;312;Line A Value
executivesettings;Executive settings|Executive type selection|Price holding|Set on machine;Executive settings;Executive;329;Executive type selection
resetstatistics;Reset Statistics|Reset mode|Reset All|Reset Master;Reset Statistics;Reset Statistics;312;Reset mode
itemnumbers;Product item numbers|Products type|Reorder;item numbers;item numbers;329;Reorder
testmachineinputs;Test Machine Inputs|Air Break|ES Boiler Temperature|Vacuum pressure;Test Machine Inputs;Test Machine Inputs;329;Air Break
completeselections;Complete Selections|Dispense complete drinks for test purpose|Open Category;Complete Selections;Complete Selections;329;Open Category
systemreboot;System reboot|Add automatic reboot|Reboot now;System reboot;System reboot;329;Add automatic reboot
environmentvariables;Environment Variables|Define value|Env value;Environment Variables;Environment Variables;329;Define value|Env value
environmenteditor;Variable CANBUS_SIMULATION|Enable CAN bus simulation|restart to be applied;Environment Variables;Environment Variables;329;Define value|Env value
touchsimulator;Enter password;Finger simulator;Finger simulat;407;Enter password
touchsimulator-unlocked;Select the script to use|espresso-grid.txt|Record script file;Finger simulator;Finger simulat;407;Enter password
serialportexport;Serial port export|EVADTS mode|Baudrate|DDCMP Pass Code;Serial port;Serial port export;Export EVA-DTS to serial port;EVADTS mode|Baudrate
guimodify;Modify Customization|Application logo|Titles colour;Modify Customization;Modify Customization;329;Titles font size
guiselect;Select|Customization file contains|evening.json;customization template;Select;329;Customization file contains
guipackage;Gui Package|Choose a new gui package template;Gui Package;Gui Package;329;Choose a new gui package template
cashaction;Cash action|Empty tubes|Total value in tubes;Cash action;Cash action|Fill and Empty tubes;329;Empty tubes
emptysolidwaste;Empty Solid Waste|Reset solid waste counter;Empty Solid;Emptying solid waste;329;Reset solid waste counter
filling;Filling|Fill all to full|Set all to empty|gr.;Filling;Put ingredients in canisters;456;Fill all to full
cleaningrinsing;Cleaning / Rinsing|Click on an icon to start;Cleaning / Rinsing;Cleaning / Rinsing machine elements;329;Click on an icon to start
configurationselection;Configuration selection|Open Configuration Group|Select Configuration;Configuration selection;Configuration selection;300;Open Configuration Group
restoredefault;Restore to default database|Default database Settings|Show all groups;Restore to default;Restore to default;300;Default database Settings
importusb;Import from USB|Please insert a USB stick;Import from USB;Import from USB;300;Please insert a USB stick
edittranslations;Edit Translations|Search|Configuration Group|Language|Beverages;Edit Translations;Edit Translations;300;Configuration Group
feeds;WebPages|Use RSS Feed|Web views|Define web views to show;RSS feeds;Feeds;329;Use RSS Feed
questionnaire;Questionnaire|Deliveries before showing questionnaire|Reset questionnaire results;Questionnaire settings;Questionnaire;329;Reset questionnaire results
ethernet;Ethernet|DHCP|IP address|Mac address;Ethernet;Ethernet;312;ACTIVE
emailsettings;Settings|Global On/Off|SMTP address|Add new recipient|tech@example.com/h@example.com;Email settings;Email settings;329;Global On/Off
eventalerts;Event alerts|SELECT ALL|MenuAccess|CleaningEvent;Event alerts;Event alerts;329;MenuAccess
failurealerts;Failure alerts|SELECT ALL|No water|Drip Tray full;Failure alerts;Failure alerts;329;Drip Tray full
evadtsemails;EVADTS status emails|Add automatic email|Working Days;EVADTS status;EVADTS status;329;Add automatic email
EOF
}
technician_page() { technician_pages | awk -F';' -v name="$1" '$1 == name { print; exit }'; }
page_field() { technician_page "$1" | cut -d';' -f"$2"; }
technical=(password frame rootpage)
while IFS=';' read -r page _; do
    all+=("$page")
    technical+=("$page")
done < <(technician_pages)
# The technician scenarios driven by their own steps.
driven=(datetime display currentstatus failureshistory cleaning beverageform snackform promotionform quickcodes
    canisters physicallayout calibrations categoryform displaygrid productlayout recipeeditor
    stepespresso stepinstant-program wizardingredient-program sugarcustomization payment-general auditsales auditcash
    licenses playlist)
all+=("${driven[@]}")
technical+=("${driven[@]}")
# Pictures of the sheet that no scenario takes: the page tests take them offscreen (TechnicalPagesHost::picture).
# The program on this desktop reaches neither the upselling pages (no upselling support) nor the ingredients page
# with its nutritional dialog, the cup-type pages and the layout pages of the other two models (not in the NewFenzo
# menu), nor the filters page; the category list and its display order are taken there too. The recipe editor's
# step, wizard and customisation pages are taken there on the page tests' recipes (the staged machine's three
# recipes are invalid for its canisters); the module's own pages (mixer unpack, next cleaning warnings, cup sensors, stirrer, grinder regulation
# level) and the tea brewer (not in the NewFenzo menu) are taken there as well, with the multicup, vacuum and door
# pages, which this desktop model's hardware settings (no multicup support) hide. The class A+ page (a VeltaMiravel
# standard circuit only), the pump calibrations (a machine with an instant boiler) and the quick-selection beverages
# (a branch of the module's own definition) are taken there too, and the Tavlo export's progress (it needs a stick
# and a run held at its first picture).
offscreen=(disabilitymode upsellinglayoutveltamiravel upsellingform ingredients nutritionaldialog
    cuptypes cuptypes-tamber cuptype-edition physicallayoutveltamiravel physicallayouttamber
    editorcategories editorfilters displaycategories recipesettings stepadvanced stepinstant wizardingredient
    customization generalsugarbody mixerunpack cleaningwarningsremaining cupsensors teabrewer teabrewer-advanced
    grinderregulation multicupcuptypes cupforcolumn multicupsettings multicupstatus vacuum deliveryareadoor
    classaplus pumpcalibration quickselectionbeverages tavloexport)
# The cloud pages run over the bridge's service objects, which the desktop program does not publish.
offscreen+=(televendsettings televendstatus televendactions nimbexsettings orbixstatus orbixcredits connectivitylog)
# The test dialogs of units this desktop model has not (coffee-to-go, multicup, door, vacuum), from the page test.
offscreen+=(testcoffeetogodialog testmulticupdialog testdadddialog testvacuumdialog)
# Test Procedures with a procedure running, on the page test's procedures.
offscreen+=(testprocedures)
# The software update page needs the updater process on the local socket: the page test connects one.
offscreen+=(swupdate)
# The log page, which opens in debug builds only (the desktop program is not one), from its page test.
offscreen+=(showlog)
# The transfer pages need a USB stick, which the desktop program has not: the page test takes them on a folder
# standing for one (the translation files unlocked, the two panes of the images, an EVA-DTS file export in
# progress, the complete backup's export).
offscreen+=(swtranslationsimportexport importexportimages evadtsfileexport environmentbackup)
# The web UI's configuration export, which only the module's own definition places, from the page test.
offscreen+=(webuiconfigexport)
# The user manual's QR codes, which the VeltaMiravel menu places (not the NewFenzo one), from the page test.
offscreen+=(manualqrcode)
# Custom banners are the customer edition's (the desktop model has none), from the media page test.
offscreen+=(custombanner)
# The network pages that need the board: Wi-Fi with the access points of a scan, the modem switched on and the
# firewall (refused on a desktop), on the page test's system root and recording runner.
offscreen+=(wifi modem firewall)
# The attached units this desktop model has not (no coffee-to-go unit; the slaves' display rows are the board's):
# the slave settings with an RQ slave's remote display rows and the display's grid, the coffee-to-go settings and a
# rotation group, over the page test's simulated slaves.
offscreen+=(slavesettings remotedisplay coffeetogosettings rotationgroups)

# The words a scenario's picture must hold (case-insensitive).
expected() {
    case "$1" in
    startup) echo "Software version|Supply Voltage|Machine SN" ;;
    firstuse) echo "first time|serial number|Serial number should be 8 digits" ;;
    recovery) echo "Configuration group|Factory Settings|Please select a Configuration Group" ;;
    heating) echo "Please wait|heating up" ;;
    outofservice) echo "out of service|Blocking failure list|Boiler error" ;;
    energysaving) echo "Energy Saving|Energy saving period" ;;
    categories) echo "CREDIT|title-" ;;
    productgrid) echo "BACK|CREDIT" ;;
    filters) echo "FILTER|Results" ;;
    credit) echo "insert credit" ;;
    webarea) echo "Web Tab|Machine news|Fresh coffee" ;;
    product) echo "CONFIRM|CANCEL|Nutritional|label-" ;;
    cupchoice) echo "Choose your cup|Own cup" ;;
    creditpanel) echo "Increase credit|Decrease credit" ;;
    dispensing) echo "STOP|Product" ;;
    takebeverage) echo "please take your beverage" ;;
    enddialog) echo "Waiting QR code" ;;
    keypad) echo "CANCEL|CONFIRM|BACK" ;;
    info) echo "Select ingredient|Ada Rossi|555 0100" ;;
    paidsale) echo "CREDIT|0.00" ;;
    paidsnack) echo "CREDIT|0.00" ;;
    productlist) echo "BACK|Cappuccino|1.50 €/1.50€|Latte macchiato|1.70 €/1.70€|Espresso macchiato|1.00 €/1.00€" ;;
    password) echo "Insert profile password" ;;
    frame) echo "Technician|Daily Action|Payment System|Machine Settings|Import/Export" ;;
    rootpage) echo "Messages|A Complete Machine Rinsing is needed|Active failures list|No coffee|No Cups|Maintenance" ;;
    datetime) echo "Date|Time Settings|Summer Time Active|DST Zone|Begin|End" ;;
    display) echo "Display General Settings|Screen Saver|Backlight" ;;
    currentstatus) echo "Current Status|No water|Solve water problem|Check water input" ;;
    failureshistory) echo "Failures History|Validate|No coffee|No Cups" ;;
    cleaning) echo "Cleaning|cycle(s) remaining" ;;
    beverageform) echo "Unique name|Display name|Recipe|Playlist" ;;
    snackform) echo "Slave machine|Test Snack product|Nutritional Image|suggested size" ;;
    promotionform) echo "Product Type|First Product|Second Product" ;;
    quickcodes) echo "QuickCode limit exceeded|Discard changes|Regenerate ALL" ;;
    canisters) echo "Canister's properties|Canister Name|Chocolate|Weight when full|Generic Instant" ;;
    physicallayout) echo "Physical Layout is going to be modified|will change from|Rename|Maintain current name" ;;
    calibrations) echo "Milk|Canister's calibration|Start low speed dose|Start high speed dose" ;;
    categoryform) echo "Unique Title|Display name|Description|suggested size" ;;
    displaygrid) echo "Products and categories layout|Enable categories management|2x1|Edit beverages layout" ;;
    productlayout) echo "Products available for display|Empty Space|Back" ;;
    recipeeditor) echo "Unique name|Dripping time|Beverage volume" ;;
    stepespresso) echo "Espresso shot|Event start delay|Pre-brewing time|Piston Pressure" ;;
    stepinstant-program) echo "Chocolate mix|Mixer delay|Water queue" ;;
    wizardingredient-program) echo "Add preparation|Select ingredient|left outlet|right outlet|Hot|cold" ;;
    sugarcustomization) echo "Sugar|Step Count|Cost Variation|Beverage Name|Sugar Chocolate Cup" ;;
    payment-general) echo "Decimal point|Should prices be automatically adjusted|Example|Yes|No" ;;
    auditsales) echo "Audit type|Sales|TOTAL PRODUCTS|BEVERAGES|Total value" ;;
    auditcash) echo "Audit type|CashAudit" ;;
    licenses) echo "qt5core5a/copyright|Copyright|License" ;;
    playlist) echo "espresso.png|duration" ;;
    *)
        [ -n "$(technician_page "$1")" ] || return 1
        page_field "$1" 2
        ;;
    esac
}

# The words of the screen a scenario waits for before it drives it; "customer" is the customer shell's first page.
ready() {
    case "$1" in
    firstuse) echo "first time" ;;
    recovery) echo "Factory Settings" ;;
    customer) echo "title-/CREDIT/Free Vend" ;;
    *) expected "$1" ;;
    esac
}

# The launcher's environment file of a scenario.
environment() {
    echo "DISABLE_WATCHDOG=1"
    echo "PAYMENT_SIMULATION=1"
    echo "FORCE_NATIVE=1"
    case "$1" in
    # Without the simulated board (the desktop simulates it unless told not to) the start-up waits for the
    # board's first message.
    startup) echo "CANBUS_SIMULATION=0" ;;
    *) echo "CANBUS_SIMULATION=1" ;;
    esac
}

# Words found in a picture, as one line: the readings of a black-and-white copy (text on the coloured buttons),
# of the grey negative (grey text on the dark ground) and of the copy as sparse text (small lines in dialogs).
ocr() {
    local pass
    for pass in 1 2 3; do
        ocr_pass "$1" "$pass"
    done | tr -s ' \n' ' '
}

# One of the three readings of ocr (1 to 3), as tesseract prints it.
ocr_pass() {
    local copy="${1%.png}-read.png" negative="${1%.png}-negative.png"
    case "$2" in
    1) convert "$1" -colorspace Gray -threshold 60% "$copy" && tesseract "$copy" - 2>/dev/null || true ;;
    2) convert "$1" -colorspace Gray -negate -normalize "$negative" && tesseract "$negative" - 2>/dev/null || true ;;
    3) tesseract "$copy" - --psm 11 2>/dev/null || true ;;
    esac
}

# One reading only, of the black-and-white copy.
ocr_quick() {
    local copy="${1%.png}-read.png"
    { convert "$1" -colorspace Gray -threshold 60% "$copy" && tesseract "$copy" - 2>/dev/null || true; } | tr -s ' \n' ' '
}

# Whether a text holds every word of a list "a|b"; a word "a/b" is either of them.
has_words() {
    local text="$1" words="$2" word choice found
    IFS='|' read -ra list <<<"$words"
    for word in "${list[@]}"; do
        IFS='/' read -ra choices <<<"$word"
        found=1
        for choice in "${choices[@]}"; do
            grep -qiF -- "$choice" <<<"$text" && { found=0; break; }
        done
        [ "$found" = 0 ] || return 1
    done
}

# The words tesseract finds in a picture, as its TSV, read from the picture as it is (plain) or from a grey copy:
# negative, threshold or negative-threshold. The tables of the last picture tabulated are kept beside it and serve
# again while the picture is the same (several touches on one screen).
word_table() {
    local picture="$1" variant="$2" source="${1%.png}-words.png" table="${1%.png}-words-$2.tsv"
    local copy="${1%.png}-contrast.png"
    if ! cmp -s "$picture" "$source"; then
        rm -f "${1%.png}"-words-*.tsv
        cp "$picture" "$source"
    fi
    if [ ! -f "$table" ]; then
        case "$variant" in
        plain) copy="$picture" ;;
        negative) convert "$picture" -colorspace Gray -negate -normalize "$copy" ;;
        threshold) convert "$picture" -colorspace Gray -threshold 60% "$copy" ;;
        negative-threshold) convert "$picture" -colorspace Gray -negate -threshold 50% "$copy" ;;
        esac
        tesseract "$copy" - tsv 2>/dev/null >"$table.part" || true
        mv "$table.part" "$table"
    fi
    cat "$table"
}

# Centre of the first occurrence of a word in a picture, as "x y"; nothing when tesseract did not find it. Light
# text on a coloured button reads better in a black-and-white copy.
word_centre() {
    local picture="$1" word="$2" nth="${3:-1}" point="" variant
    for variant in plain negative threshold negative-threshold; do
        point="$(word_table "$picture" "$variant" | awk -F'\t' -v word="$word" -v nth="$nth" \
            'NR > 1 && tolower($12) == tolower(word) && ++seen == nth { print int($7 + $9 / 2), int($8 + $10 / 2); exit }')"
        [ -z "$point" ] || break
    done
    echo "$point"
}

# Centre of the area of one colour (a button of the shared controls) below a height (0 by default), as "x y";
# nothing when it is not there.
colour_centre() {
    local top="${3:-0}"
    convert "$1" -crop "x$((1920 - top))+0+$top" +repage -fill black +opaque "$2" -fill white -opaque "$2" -trim \
        -format '%w %h %X %Y' info: 2>/dev/null |
        awk -v top="$top" '$1 > 1 && $2 > 1 { print int($3 + $1 / 2), int($4 + $2 / 2 + top) }'
}

# Inside Xvfb, the steps a scenario drives with. Each step that waits gives up after the scenario's time-out with
# the words it read; the last screen is kept as the picture then.
fail() {
    [ -f "$shot" ] && cp "$shot" "$picture"
    echo "$scenario: $*" >&2
    exit 1
}

alive() { kill -0 "$pid" 2>/dev/null || fail "the program ended early, see $dir/program.log"; }

# The readings of $shot not made yet, into $text, until it holds the words (all of them without words).
read_shot() {
    local words="${1:-}" raw="${shot%.png}-raw.txt"
    while [ "$passes" -lt 3 ] && { [ -z "$words" ] || ! has_words "$text" "$words"; }; do
        passes=$((passes + 1))
        ocr_pass "$shot" "$passes" >>"$raw"
        text="$(tr -s ' \n' ' ' <"$raw")"
    done
}

# Takes the screen into $shot and reads it into $text. The readings of ocr are made one after the other and end
# as soon as the text holds the words asked for (all three without words): the text read so far is the start of
# the full reading, so the words are found as in the full one. A picture equal to the one read last (the pictures
# are written without their time stamps) is not read again; only its readings not made yet are.
snap() {
    local read="${shot%.png}-last.png"
    alive
    import -define png:exclude-chunk=date,time -window root "$shot" 2>/dev/null || return 1
    if [ "$passes" = 0 ] || ! cmp -s "$shot" "$read"; then
        cp "$shot" "$read"
        : >"${shot%.png}-raw.txt"
        passes=0
        text=""
    fi
    read_shot "${1:-}"
    # SCREENS_KEEP=1 keeps every screen read, numbered, beside the picture.
    if [ "${SCREENS_KEEP:-0}" = 1 ]; then
        snaps=$((snaps + 1))
        cp "$shot" "$dir/snap-$(printf %03d "$snaps").png"
        echo "$snaps: $text" >>"$dir/snaps.txt"
    fi
}

# Waits until the screen shows every word of a list ("a|b"), for at most the given seconds.
wait_for() {
    local words="$1" limit="${2:-$timeout}" deadline
    deadline=$((SECONDS + limit))
    while :; do
        snap "$words" && has_words "$text" "$words" && return 0
        [ "$SECONDS" -lt "$deadline" ] || fail "waited ${limit}s for \"$words\"; read: $text"
        sleep 1
    done
}

# A touch: press, short hold, release, then time for the screen to follow.
tap() {
    xdotool mousemove "$1" "$2"
    sleep 0.2
    xdotool mousedown 1
    sleep 0.15
    xdotool mouseup 1
    sleep "${3:-1.5}"
}

# Waits like wait_for but answers whether the words came, without failing.
came() {
    local words="$1" limit="$2" deadline
    deadline=$((SECONDS + limit))
    while :; do
        snap "$words" && has_words "$text" "$words" && return 0
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 1
    done
}

# A touch at a point until the screen shows the words (a touch during a transition is lost), three times at most.
tap_for() {
    local x="$1" y="$2" words="$3" attempt
    for attempt in 1 2 3; do
        tap "$x" "$y" 1
        came "$words" 10 && return 0
        echo "$scenario: touch $attempt at $x $y did not bring \"$words\""
    done
    fail "touches at $x $y did not bring \"$words\"; read: $text"
}

# Touches a word of the last picture (its first occurrence, or the given one counted from 1).
tap_word() {
    local point
    point="$(word_centre "$shot" "$1" "${2:-1}")"
    [ -n "$point" ] || fail "no \"$1\" to touch; read: $text"
    echo "$scenario: touching $1 at $point"
    # shellcheck disable=SC2086
    tap $point
}

# Touches the top-left word of the last picture that matches an extended regular expression (a grid's first cell).
tap_first() {
    local point
    point="$(word_table "$shot" plain | awk -F'\t' -v pattern="$1" \
        'NR > 1 && $12 ~ pattern { y = int($8 / 100); if (!found || y < by || (y == by && $7 < bx)) { found = 1; by = y; bx = $7; point = int($7 + $9 / 2) " " int($8 + $10 / 2) } }
         END { print point }')"
    [ -n "$point" ] || fail "nothing like \"$1\" to touch; read: $text"
    echo "$scenario: touching the first \"$1\" at $point"
    # shellcheck disable=SC2086
    tap $point
}

# Centre of the first line of the last picture that reads a text (its words, case-insensitive), as "x y";
# nothing when tesseract did not read it.
line_centre() {
    local text point="" variant
    text="$(tr '[:upper:]' '[:lower:]' <<<"$1")"
    for variant in plain negative threshold negative-threshold; do
        point="$(word_table "$shot" "$variant" | awk -F'\t' -v text="$text" '
            NR > 1 && $12 != "" {
                key = $3 " " $4 " " $5
                if (!(key in line)) { order[++n] = key; left[key] = $7; top[key] = $8; right[key] = $7 + $9; bottom[key] = $8 + $10 }
                line[key] = line[key] (line[key] == "" ? "" : " ") tolower($12)
                if ($8 < top[key]) top[key] = $8
                if ($7 + $9 > right[key]) right[key] = $7 + $9
                if ($8 + $10 > bottom[key]) bottom[key] = $8 + $10
            }
            END { for (i = 1; i <= n; ++i) if (line[order[i]] == text) { k = order[i]; print int((left[k] + right[k]) / 2), int((top[k] + bottom[k]) / 2); exit } }')"
        [ -z "$point" ] || break
    done
    echo "$point"
}

# A key of the window, with the pointer over the screen so that the window has the focus.
press() {
    xdotool mousemove 540 960
    sleep 0.2
    xdotool key --clearmodifiers "$1"
    sleep "${2:-1.5}"
}

# A screen shown for a moment only: frames taken as fast as import goes until a later screen's words show (looked
# for in the background on every eighth frame, so that the taking goes on meanwhile), then the first frame with
# the words becomes the picture (one quick reading per frame). The frames are removed afterwards. A third argument,
# a text of the program's log, ends the taking too once the log holds it (for a screen that leaves unreadable).
catch() {
    local words="$1" later="$2" logged="${3:-}" frames="$dir/frames" deadline n=0 found="" frame checks=()
    local checked="" missed=""
    rm -rf "$frames"
    mkdir -p "$frames"
    deadline=$((SECONDS + timeout))
    while [ "$SECONDS" -lt "$deadline" ] && [ ! -e "$frames/later" ]; do
        alive
        [ -z "$logged" ] || ! grep -qF -- "$logged" "$dir/program.log" || touch "$frames/later"
        n=$((n + 1))
        frame="$frames/$(printf %04d "$n").png"
        # Without time stamps, equal screens give equal files: a frame equal to the last one looked at reads the
        # same and is not read again.
        import -define png:exclude-chunk=date,time -window root "$frame" 2>/dev/null || continue
        if [ $((n % 8)) -eq 0 ] && ! { [ -n "$checked" ] && cmp -s "$frame" "$checked"; }; then
            (has_words "$(ocr_quick "$frame")" "$later" && touch "$frames/later") &
            checks+=($!)
            checked="$frame"
        fi
    done
    [ ${#checks[@]} -eq 0 ] || wait "${checks[@]}" || true
    # Newest first: the screen sought comes just before the later one. A frame equal to the last one read without
    # the words has not got them either.
    for frame in $(ls -r "$frames"/[0-9][0-9][0-9][0-9].png); do
        [ -n "$missed" ] && cmp -s "$frame" "$missed" && continue
        has_words "$(ocr_quick "$frame")" "$words" && { found="$frame"; break; }
        missed="$frame"
    done
    [ -n "$found" ] || { rm -rf "$frames"; fail "no frame of $n showed \"$words\""; }
    cp "$found" "$shot"
    text="$(ocr "$shot")"
    passes=0
    rm -rf "$frames"
    caught=1
}

# The customer scenarios, on the staged group: a two-by-two category grid whose first cell holds the beverages
# (three to a page) and whose third is the product filters; every beverage costs 1.50.
# The first page takes taps once its opening transition and the heating dialog's fade are over.
customer() {
    wait_for "$(ready customer)"
    sleep 4
}
# The first cell of the category grid, then the first product of its page.
beverages() {
    customer
    tap_for 294 560 "BACK"
    sleep 2
}
product_page() {
    beverages
    tap_for 540 650 "Nutritional"
}
# The credit in the header opens the simulator panel.
simulator_panel() { tap_for 960 72 "Increase credit"; }
# Credit inserted on the simulator panel before the sale: the sale goes on without the prompt.
paid_in_advance() {
    customer
    simulator_panel
    local n
    for n in 1 2 3 4 5 6 7 8 9 10; do
        tap_word Increase
    done
    # The panel's close button.
    tap 993 583 2
    wait_for "2.00"
}
confirm() {
    tap_word CONFIRM
}

drive_categories() { customer; }
drive_productgrid() { beverages; }
drive_filters() {
    customer
    tap_for 294 1300 "FILTER"
}
drive_credit() {
    product_page
    confirm
}
drive_webarea() {
    serve_page
    customer
    # The globe of the header.
    tap_for 660 40 "Web Tab"
}
drive_product() { product_page; }
# The web area's page, served on the loopback port the stager names in the group (a process of this run).
serve_page() {
    mkdir -p "$dir/web"
    printf '%s\n' '<html><body style="background: white; font-size: 48px"><h1>Machine news</h1>' \
        '<p>Fresh coffee every morning</p></body></html>' >"$dir/web/index.html"
    python3 -m http.server --bind 127.0.0.1 --directory "$dir/web" 18391 >"$dir/web.log" 2>&1 &
    server=$!
}
# The footer's free-vend button opens the code keypad; three keys typed show as masked digits.
drive_keypad() {
    customer
    tap_for 778 1849 "CONFIRM|CANCEL"
    tap 212 559 0.6
    tap 539 559 0.6
    tap 865 559 2
}
# The footer's information button: the ingredient information page with the operator's details.
drive_info() {
    customer
    tap_for 960 1849 "Select ingredient"
}
# Staged with a cup in every recipe and the delivery place to choose.
drive_cupchoice() {
    product_page
    confirm
}
drive_creditpanel() {
    drive_credit
    wait_for "insert credit"
    simulator_panel
}
# The dispensing screens follow a free sale (staged without coin mechanism).
drive_dispensing() {
    customer
    tap_for 294 560 "BACK"
    sleep 2
    tap_for 540 650 "Nutritional"
    confirm
}
drive_takebeverage() {
    drive_dispensing
    wait_for "$(expected dispensing)"
    wait_for "please take your beverage"
}
drive_enddialog() { drive_takebeverage; }

# The sale of the machine scripts/run.sh starts, on its factory configuration group: 2.00 EUR in coins of the
# simulated changer from the simulator panel, a beverage chosen and customised, CONFIRM, the simulated board's
# dispensing, the change paid by the simulated changer; then the machine's EVA-DTS report read by the audit
# terminal over the audit line's pseudo-terminal counts the vend.
factory_data="$root/src/ZtVeltaMiravel/factory"
# The price in cents of a product of the factory catalogue, by its English name.
factory_price() {
    python3 -c 'import json, sys
print(next(p["price"] for p in json.load(open(sys.argv[1]))["products"] if p["name"]["en"] == sys.argv[2]))' \
        "$factory_data/catalogue.json" "$1"
}
# A value of the NewFenzo factory group's audit settings.
factory_audit() {
    python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["audit"][sys.argv[2]])' \
        "$factory_data/newfenzo.json" "$1"
}
# Cappuccino: the first product of the grid's second category (the coffees with milk), customised on its product
# page with a sugar level of 3 of 0 to 5.
paid_product="Cappuccino"
paid_choice() {
    tap_for 786 560 "BACK"
    sleep 2
    tap_for 294 391 "$1|CONFIRM"
    # The sugar slider's steps 0 to 5 under the product's name, the recipe's 1 chosen.
    selected_at 357 868 || fail "the sugar slider is not at 1; read: $text"
    tap 600 868
    snap
    selected_at 600 868 && ! selected_at 357 868 || fail "the sugar slider did not take 3"
    echo "$scenario: sugar 3 of 5"
}
# Whether the slider step at a point of the last picture wears the selection's green ring.
selected_at() {
    local pixels
    pixels="$(convert "$shot" -crop "70x70+$(($1 - 35))+$(($2 - 35))" +repage -fuzz 10% -fill black +opaque '#68C808' \
        -fill white -opaque '#68C808' -format '%[fx:round(mean*w*h)]' info:)"
    [ "$pixels" -gt 100 ]
}
drive_paidsale() {
    local product="$paid_product" price change report="$dir/report.txt"
    price="$(factory_price "$product")"
    change=$((200 - price))
    paid_in_advance
    paid_choice "$product"
    confirm
    # The simulated board dispenses; the dispensing page asks to take the beverage from the board's take-cup
    # message on, for a moment only: its frames are taken as they come, until the change is paid after the end of
    # the dispensing (or the customer screens show the credit spent).
    logged 'Machine state set to "StateBeverageErogation"' || fail "no dispensing after CONFIRM; read: $text"
    echo "$scenario: dispensing"
    catch "please take your beverage" "CREDIT|0.00" "Change asked $change paid"
    echo "$scenario: read: $text"
    caught=0
    wait_for "$(ready customer)|0.00"
    logged "Change asked $change paid $change" || fail "no change of $change paid, see $dir/program.log"
    echo "$scenario: change paid: $change"
    read_audit "$report"
    # Since the last reset as since the start: one paid vend at the price, in the totals (VA1) and on the
    # product's line (PA2).
    local lines
    lines="$(tr -d '\r' <"$report")"
    grep -qx "VA1\*$price\*1\*$price\*1" <<<"$lines" ||
        fail "the report counts no paid vend of $price: $(grep '^VA1' <<<"$lines")"
    grep -qxE "PA2\*1\*$price\*1\*$price(\*.*)?" <<<"$lines" ||
        fail "no product line counts the vend: $(grep '^PA2' <<<"$lines" | sort | uniq -c | tr '\n' ' ')"
    echo "$scenario: the report counts the vend: $(grep '^VA1' <<<"$lines"), $(grep -x "PA2\*1\*.*" <<<"$lines")"
}
# A snack of the first simulated slave on the same machine: 2.00 EUR in coins, the snack and food group (the
# category grid's fourth tile), selection 10 typed on its keypad (the "Chocolate bar" of the staged planogram,
# 1.20 EUR), the slave's vend and the change.
drive_paidsnack() {
    paid_in_advance
    tap_for 785 1312 "Snacks|Cold drinks"
    tap 214 1118 0.6
    tap 539 1658 2
    # A snack with choices shows its product page first.
    if came "CONFIRM" 5; then
        confirm
    fi
    logged "Starting vend sequence, selection 10 , price 120" || fail "the slave vends nothing; read: $text"
    echo "$scenario: selection 10 vended by the first simulated slave at 120"
    logged "Change asked 80 paid 80" || fail "no change of 80 paid, see $dir/program.log"
    echo "$scenario: change paid: 80"
    caught=0
    wait_for "$(ready customer)|0.00"
}
# The second category of the machine's grid, its coffees with milk: each price whole beside its picture, each name
# whole.
drive_productlist() {
    customer
    tap_for 786 560 "BACK"
    sleep 2
    quiet_start
}
# The machine of scripts/run.sh starts without an Error line and without a warning about its customisation file.
quiet_start() {
    local noisy
    noisy="$(grep -E '\| Error +\||Could not open customization|Customization decryption failed' "$dir/program.log" |
        head -3 || true)"
    [ -z "$noisy" ] || fail "the start logged: $noisy"
}
# Waits until the program's log holds a text, for at most the given seconds.
logged() {
    local deadline=$((SECONDS + ${2:-$timeout}))
    until grep -qF -- "$1" "$dir/program.log"; do
        alive
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.5
    done
}
# The EVA-DTS report as a DDCMP terminal reads it on the terminal's end of the audit line, with the codes of the
# factory group's audit settings. The terminal runs on Debian's Python, which has its serial and CRC modules.
read_audit() {
    local out="$1" result python=/usr/bin/python3
    [ -x "$python" ] || python=python3
    result="$("$python" "$root/src/LibZtStatistics/tests/tools/ddcmp_terminal.py" "$dir/simulators/audit-terminal" \
        start way read:1 finish --pass "$(factory_audit passCode)" --secu "$(factory_audit securityCode)" \
        --out "$out" | tail -1 || true)"
    python3 -c 'import json, sys; sys.exit(0 if json.loads(sys.argv[1])["ok"] else 1)' "$result" ||
        fail "the audit terminal failed: $result"
    echo "$scenario: audit report of $(wc -c <"$out") bytes read over the audit line"
}

# Out of service: the letter F opens the failures dialog of the simulated board; the check box left of a blocking
# failure sets it, and the out-of-service dialog shows once the failures dialog is closed.
drive_outofservice() {
    local point
    customer
    focus_program
    press f 3
    wait_for "SET FAILURES"
    point="$(word_centre "$shot" Boiler)"
    [ -n "$point" ] || fail "no boiler failure in the list; read: $text"
    tap 109 "${point#* }" 1
    # The dialog's close button, under the list.
    tap 540 1768 3
}

# The technician scenarios: the letter M opens the menu as the door would, with the technician's keypad.
focus_program() {
    local window
    window="$(xdotool search --onlyvisible --class '^ZtVeltaMiravel$' 2>/dev/null | head -1 || true)"
    [ -n "$window" ] || fail "no program window to focus"
    xdotool windowfocus --sync "$window" || fail "cannot focus the program window"
}
technician_menu() {
    customer
    menu_keypad
}
menu_keypad() {
    focus_program
    press m 3
    wait_for "Insert profile password"
}
# The root window's keypad: its keys 1 to 4 on the first row, Enter at the bottom.
keypad_key() {
    case "$1" in
    1) tap 392 799 0.5 ;;
    2) tap 490 799 0.5 ;;
    3) tap 588 799 0.5 ;;
    4) tap 686 799 0.5 ;;
    enter) tap 638 1269 3 ;;
    esac
}
logged_in() {
    technician_menu
    technician_code
}
# The technician's code on the keypad.
technician_code() {
    local key
    for key in 2 2 2 2 enter; do
        keypad_key "$key"
    done
}
drive_password() { technician_menu; }
# The frame's menu button opens the navigation column; its search field takes typed text on the desktop.
navigation() {
    logged_in
    menu_navigation
}
menu_navigation() {
    wait_for "Technician"
    tap_for 898 100 "Daily Action"
}
search_typed() {
    tap 160 167 1
    xdotool type --delay 80 "$1"
    sleep 2
}
drive_frame() { navigation; }
# The simulated board's failures dialog (the letter F on the customer screens): the check box left of each
# failure named is set, then the dialog is closed. The customer screens stay behind a blocking failure's
# out-of-service dialog.
set_failures() {
    local name point
    customer
    focus_program
    press f 3
    wait_for "SET FAILURES|$(IFS='|'; echo "$*")"
    for name in "$@"; do
        point="$(line_centre "$name")"
        [ -n "$point" ] || fail "no failure \"$name\" in the list; read: $text"
        echo "$scenario: setting the failure $name at ${point#* }"
        tap 109 "${point#* }" 1
    done
    # The dialog's close button, under the list. A failure that blocks the machine brings the out-of-service
    # dialog over it at once: the touch is lost and the failures dialog stays behind (closed from the menu).
    tap 540 1768 3
}
# The information page, where the log-in lands: two failures that do not block the machine set on the simulated
# board, and the complete rinsing's warning due (staged two days after the last one, see zt_screen_root).
drive_rootpage() {
    set_failures "No coffee" "No Cups"
    menu_keypad
    technician_code
    wait_for "Last cleaning"
}
# Whether the navigation column holds a result row at a height of the last picture: a button's colour there, not
# the column's ground.
result_row() {
    local colour
    colour="$(convert "$shot" -crop "1x1+4+$1" +repage -format '%[hex:p{0,0}]' info: 2>/dev/null)"
    [ -n "$colour" ] && [ "${colour:0:6}" != 3C4450 ]
}
# The search of the frame's navigation (the menu open), its results, the touch on the result row at a height
# (the results follow each other 2 apart from a height of 267 on: a row is 92 high, 125 with a subtitle; the
# entries the search hides take no room).
search_page() {
    local term="$1" results="$2" y="$3" words="$4"
    search_typed "$term"
    wait_for "$results"
    result_row "$y" || fail "no result row at height $y; read: $text"
    tap_for 200 "$y" "$words"
}
# A search whose page is not its first result: the touch on the result line that reads as given (its subtitle).
search_line() {
    local term="$1" line="$2" words="$3" point
    search_typed "$term"
    wait_for "$line"
    point="$(line_centre "$line")"
    [ -n "$point" ] || fail "no result line \"$line\"; read: $text"
    tap_for 200 "${point#* }" "$words"
}
# A page of the table: its search, the results, the touch on its row (at its height, or on the result line that
# reads as the fifth field).
drive_technician_page() {
    local where
    navigation
    where="$(page_field "$scenario" 5)"
    if [[ "$where" =~ ^[0-9]+$ ]]; then
        search_page "$(page_field "$scenario" 3)" "$(page_field "$scenario" 4)" "$where" "$(page_field "$scenario" 6)"
    else
        search_line "$(page_field "$scenario" 3)" "$where" "$(page_field "$scenario" 6)"
    fi
}
# The date and time page with the summer time's rules: its check box (at the row's right end) set when the group
# has it off.
drive_datetime() {
    local point
    navigation
    search_page "Date / Time" "Date" 312 "Summer Time Active"
    if ! came "DST Zone" 3; then
        point="$(line_centre "Summer Time Active")"
        [ -n "$point" ] || fail "no Summer Time Active row; read: $text"
        tap 1055 "${point#* }" 2
    fi
}
# The cashless page with its advanced rows: the check box at the right end of its first row.
then_cashless() {
    local point
    point="$(line_centre "Show advanced options")"
    [ -n "$point" ] || fail "no Show advanced options row; read: $text"
    tap 1055 "${point#* }" 2
}
# Ethernet switched on (its check box at the first row's right end): its address rows.
then_ethernet() { tap_for 1050 171 "DHCP"; }
# The e-mail account switched on (the second row's check box), then a recipient added under the account's rows.
then_emailsettings() {
    tap_for 1050 239 "SMTP address"
    tap_word new
    # The new recipient's address field, where the button was, then its keyboard.
    tap 200 861 3
    keyboard_type "tech@example.com"
    # The keyboard's OK, then the recipient's event alerts and EVA-DTS reports (the row's first and fourth boxes).
    tap 674 1224 3
    tap 466 861
    tap 862 861
}
# Text typed on the technician keyboard's keys (lower-case letters, digits and the signs of its keys).
keyboard_type() {
    local rows=("1234567890-" "qwertyuiop@" "asdfghjkl._" "zxcvbnm,/:!") columns=(138 219 299 378 459 538 618 699 778 858 939)
    local heights=(839 911 984 1055) i r key
    for ((i = 0; i < ${#1}; ++i)); do
        key="${1:i:1}"
        for r in 0 1 2 3; do
            [[ "${rows[r]}" == *"$key"* ]] || continue
            local before="${rows[r]%%"$key"*}"
            tap "${columns[${#before}]}" "${heights[r]}" 0.4
            break
        done
    done
}
# One automatic e-mail added (the button at the page's top), its day chosen in the day box's list.
then_evadtsemails() {
    tap 262 169 3
    tap_for 245 169 "Monday|Sunday"
    tap_word Working
}
drive_display() {
    navigation
    search_page "Display General" "Display" 329 "Display General Settings"
}
# The playlists with the first one's pictures (see zt_screen_root), the preview of its first picture.
drive_playlist() {
    navigation
    search_page "Videos and images" "Playlist" 329 "New Playlist|Morning"
    wait_for "espresso.png"
    tap_word "espresso.png"
    wait_for "$(expected playlist)"
}
# The active failures with the troubleshooting of the one set: its row touched.
drive_currentstatus() {
    set_failures "No water"
    wait_for "Machine out of service"
    menu_keypad
    technician_code
    # The failures dialog left behind the out-of-service dialog shows over the menu.
    tap_for 540 1768 "Technician"
    menu_navigation
    search_page "Active Failures" "Status" 329 "Current Status|No water"
    # The row's name (its line also holds the mark and the time).
    tap_word water
}
# The failure history with the two failures that rootpage sets.
drive_failureshistory() {
    set_failures "No coffee" "No Cups"
    menu_keypad
    technician_code
    menu_navigation
    search_page "Show Failures" "Failures" 329 "Validate"
}
# The tea brewer's rinsing from the information page: its confirmation, then the progress of its cycles on the
# simulated board. The cleaning buttons (120 high, their grey text unread) follow the last maintenance line; the
# tea brewer's is the fourth of the first row.
drive_cleaning() {
    local point
    logged_in
    wait_for "Last cleaning|Tossani"
    point="$(word_centre "$shot" Tossani)"
    [ -n "$point" ] || fail "no maintenance line above the cleaning buttons; read: $text"
    tap 880 $((${point#* } + 91))
    wait_for "start the cleaning process"
    # The confirmation's Ok button, right of Cancel at the dialog's foot.
    tap 672 1441
    wait_for "$(expected cleaning)"
}

# A paid sale on the customer machine before the audit: 2.00 EUR in coins from the simulator panel, the first
# beverage of the first category at 1.50 and its dispensing on the simulated board (0.50 left as credit).
sold_first() {
    paid_in_advance
    tap_for 294 560 "BACK"
    sleep 2
    tap_for 540 650 "Nutritional"
    confirm
    logged 'Machine state set to "StateBeverageErogation"' || fail "no dispensing after CONFIRM; read: $text"
    logged "Delivery finished, failure:  false" || fail "the dispensing did not finish, see $dir/program.log"
    logged 'Machine state set to "StateReady"  (previously "StateBeverageErogation" )' ||
        fail "the machine did not return to ready, see $dir/program.log"
    echo "$scenario: one beverage sold at 1.50"
    wait_for "$(ready customer)"
}
# The audit page after that sale: sales of beverages, with the totals and the sold beverage counted.
drive_auditsales() {
    sold_first
    navigation
    search_page "Show Audit" "Show Audit" 329 "Audit type|TOTAL PRODUCTS"
}
# The same page on the cash audit: its filter chosen in the shared list (the filter's box at the right of the
# page's first row).
drive_auditcash() {
    drive_auditsales
    tap_for 800 171 "CashAudit"
    tap_word CashAudit
}

# A list page of the product editor (its search, results and row as a line of the table), then the edit button at
# the right end of its first product row, which slides the list into the product's form.
editor_form() {
    local line
    # The list's line read before the steps: their word lists fill a variable "list" of their own.
    line="$(technician_page "$1")"
    navigation
    search_page "$(cut -d';' -f3 <<<"$line")" "$(cut -d';' -f4 <<<"$line")" "$(cut -d';' -f5 <<<"$line")" \
        "$(cut -d';' -f6 <<<"$line")"
    sleep 2
    tap_for 894 365 "$2"
    sleep 2
}
drive_beverageform() { editor_form editorbeverages "Unique name|Recipe"; }
drive_snackform() { editor_form editorsnacks "Unique name|Slave machine"; }
drive_promotionform() { editor_form editorpromotions "Product Type"; }
# Staged with the quick-selection codes near their limit: the jug switched on for the first beverage (the one with
# codes) changes its combinations, which need a block of codes beyond the limit, and its save offers the three
# ways out.
drive_quickcodes() {
    local point
    editor_form editorbeverages "Unique name|Jug"
    point="$(line_centre "Jug")"
    [ -n "$point" ] || fail "no jug row; read: $text"
    # The row's check box, at its right end.
    tap 1058 "${point#* }" 2
    # The frame's Save, third of the four buttons sharing the foot's width (its light text on grey is not read).
    tap 679 1879 3
}

# The machine-content pages, on the machine staged with canisters of every group, pumps with their nozzles and the
# cold unit (see zt_screen_root). The canister page (the third result of its search, under "Filling" and
# the machine-content node), then the dialog of the chocolate canister, touched on its name.
drive_canisters() {
    navigation
    search_page "Canisters" "Put ingredients in canisters|Canisters|Physical Layout" 583 "Click on canister"
    tap_word Chocolate
}
# The NewFenzo layout page: the dry-sugar box (right of the espresso side) switched through its confirmation, then
# the foot's Save (right of Discard, its light text on grey not read) brings the save-name choice, since the
# configuration's label is not the name the changed layout proposes.
drive_physicallayout() {
    navigation
    search_page "Physical Layout" "Physical Layout" 329 "Click on colorful items|DRY SUGAR"
    tap_for 380 237 "Canisters modification|Modify"
    # The confirmation's Modify, right of Cancel (its white text on blue is not read).
    tap_for 642 1089 "Not Present"
    tap 715 1879 3
}
# The calibrations page (input settings), then the calibration dialog of the milk canister, the third of the
# canister boxes under the flow meter's row (their names are written upwards, unread).
drive_calibrations() {
    navigation
    search_page "Calibrations" "Calibrations" 329 "Flow meter calibration"
    tap_for 344 409 "Canister's calibration"
}

# The payment's general settings (the third result of the search "General settings", under the machine's), the decimal
# point raised from 2 to 3 with its "+" and saved: the question on the prices with its example.
drive_payment-general() {
    navigation
    search_page "General settings" "General settings" 583 "Payment enabled|Position of decimal point"
    # The decimal point row's "+" at its right end, then the frame's Save.
    tap 1038 428 2
    tap_for 715 1879 "Decimal point|Should prices be automatically adjusted"
}

# The category pages of the editor. Display Categories (its search's first result), then the form of its first
# category through the edit button at the row's right end.
drive_categoryform() {
    navigation
    search_page "Display Categories" "Display Categories" 329 "Display categories management|New Category"
    tap_for 884 293 "Unique Title"
}
# The licence texts the build copies: the package folders (rows 60 high from a height of 179 on, their names read
# without the bracket and "li" before them), the fifth one's folder opened, then its copyright text (the third row,
# after "." and "..") in its dialog.
drive_licenses() {
    navigation
    search_page "Licenses" "Licenses" 312 "qt5core5a|qrencode4"
    tap_for 200 419 "copyright"
    tap_for 200 299 "$(expected licenses)"
}
# The Display page: the search "Display" finds it among the display pages, on its subtitle's line.
display_page() {
    local point
    navigation
    search_typed "Display"
    wait_for "Products display setup"
    point="$(line_centre "Products display setup")"
    [ -n "$point" ] || fail "no Display result; read: $text"
    tap_for 200 "${point#* }" "Products and categories layout"
}
drive_displaygrid() { display_page; }
# The recipe editor on the first unavailable recipe (this machine's recipes are not valid for its canisters),
# through the edit button of its row: its settings page with the cup and the timeline.
drive_recipeeditor() {
    navigation
    search_page "Unavailable recipes" "Unavailable recipes" 329 "New Recipe"
    tap_for 886 363 "Unique name"
}
# The recipe editor's pages on the machine staged with the recipe pages' recipes, valid for its canisters: a
# recipe of "Recipes in use" (every recipe there, in the order of their names) through the edit button at its row's
# right end.
recipe_in_use() {
    local point
    navigation
    search_page "Recipes in use" "Recipes in use" 329 "New Recipe|$1"
    # The name's first word (its line holds the row's icons too); no row above holds it.
    point="$(word_centre "$shot" "${1%% *}")"
    [ -n "$point" ] || fail "no recipe \"$1\" in the list; read: $text"
    tap_for 886 $((${point#* } + 20)) "Unique name|Dripping time"
    sleep 2
}
# A step of the recipe's timeline (the bar under the cup at a height of 630, its dark names unread) touched at a
# width, the bubble's Edit, then the step page's Advanced tab.
step_advanced() {
    local point
    recipe_in_use "$1"
    tap "$2" 630 2
    snap
    # The bubble's Edit, white on its blue.
    point="$(colour_centre "$shot" '#1565C0')"
    [ -n "$point" ] || fail "no bubble over the step; read: $text"
    # shellcheck disable=SC2086
    tap_for $point "Preparation Step name"
    # The Advanced tab, the right half of the tabs over the page (their small text is not read).
    tap 812 164 2
}
# The espresso shot fills the timeline; the chocolate mix is its second segment, after the sugar.
drive_stepespresso() { step_advanced "Espresso Classic" 460; }
drive_stepinstant-program() { step_advanced "Sugar Chocolate" 530; }
# The editor's inner menu (its button over the page) and one of its entries, touched on its line; the menu column
# collapses at the left edge once an entry is touched.
inner_entry() {
    local point
    tap_for 895 100 "Steps|Customizations"
    point="$(line_centre "$1")"
    [ -n "$point" ] || point="$(word_centre "$shot" "$1")"
    [ -n "$point" ] || fail "no entry \"$1\" in the inner menu; read: $text"
    tap_for 200 "${point#* }" "$2"
}
# The step wizard's ingredient page from "Add preparation" (the first "Add" of the inner menu), the milk canister
# chosen: its cold pump offers hot or cold.
drive_wizardingredient-program() {
    recipe_in_use "Espresso Classic"
    inner_entry Add "Select ingredient"
    tap_word Milk
}
# The sugar customisation of the dry sugar recipe (0.10 a step) with the prices of its beverage at each step.
drive_sugarcustomization() {
    recipe_in_use "Sugar Chocolate"
    inner_entry Sugar "Step Count"
}
# The product layout of the first category, through the "Edit beverages layout" button at its row's right end.
drive_productlayout() {
    display_page
    tap 897 406 3
}

# The environment variables' editor of CANBUS_SIMULATION, touched on its name.
then_environmenteditor() {
    tap_word CANBUS_SIMULATION
    wait_for "Variable CANBUS_SIMULATION"
}
# The touch simulator's page unlocked: its password touched on the shared keyboard's keys (v, u, l, t), then OK.
# The keys' light letters on blue do not read, so they are touched where the keyboard puts them.
then_touchsimulator-unlocked() {
    local key
    tap_word Enter
    sleep 2
    for key in "378 1055" "618 911" "779 984" "459 911"; do
        # shellcheck disable=SC2086
        tap $key 0.5
    done
    tap 674 1224 3
    wait_for "Select the script to use"
}

# Scenarios that drive the program: after them the screen must show the scenario's words.
drive() {
    case "$scenario" in
    # Without a board the start-up screen shows until the initialisation times out (about 20 s), then the
    # out-of-service screen comes: its frames are taken as they come, so a slow reading cannot miss it.
    startup) catch "$(ready startup)" "$(ready startup)" 'previously "StateInit"' ;;
    energysaving) wait_for "$(ready "$scenario")" ;;
    firstuse | recovery)
        wait_for "$(ready "$scenario")"
        # "Next" without a serial number or without a chosen file answers with a toast.
        point="$(word_centre "$shot" Next)"
        # The page's button in the shared buttons' colour, below the recovery screen's tabs.
        [ -n "$point" ] || point="$(colour_centre "$shot" '#3a6ea5' 960)"
        [ -n "$point" ] || fail "no Next button; read: $text"
        echo "$scenario: tapping Next at $point"
        # shellcheck disable=SC2086
        tap $point 1
        ;;
    heating) catch "$(expected heating)" "$(ready customer)" ;;
    *)
        if [ -n "$(technician_page "$scenario")" ]; then
            drive_technician_page
            # A page of the table that is pictured after a step of its own.
            if declare -F "then_$scenario" >/dev/null; then "then_$scenario"; fi
        else
            "drive_$scenario"
        fi
        ;;
    esac
}

# Starts the program, drives it and keeps the last picture.
inside() {
    scenario="$1" dir="$2" picture="$3"
    shot="$dir/shot.png" text="" passes=0 caught=0 snaps=0 server=""
    export QT_QUICK_BACKEND=software
    # The window must reach Xvfb: a platform chosen for the tests (offscreen) would leave the screen black.
    export QT_QPA_PLATFORM=xcb
    # The machine of scripts/run.sh has its audit line on a pseudo-terminal pair before it starts.
    if [ "$scenario" = paidsale ] || [ "$scenario" = paidsnack ]; then
        start_audit_line "$dir" || fail "no audit line"
    fi
    "$dir/app/bin/ZtVeltaMiravel" >"$dir/program.log" 2>&1 &
    pid=$!
    trap 'kill -TERM "$pid" ${server:+"$server"} 2>/dev/null || true; wait "$pid" 2>/dev/null || true
        stop_audit_line' EXIT
    drive
    if [ "$caught" = 0 ]; then
        wait_for "$(expected "$scenario")" 20
        read_shot
    fi
    cp "$shot" "$picture"
    echo "$scenario: $picture"
    echo "$scenario: read: $text"
}

# A fresh application root: the program copied (it finds its root from its own folder), the build's plugins,
# GUI packages, factory theme and fonts linked, the environment file and the staged configurations.
stage() {
    local scenario="$1" dir="$2" machine="$build/machine"
    rm -rf "$dir"
    mkdir -p "$dir/app/bin" "$dir/share" "$dir/launcher"
    cp "$machine/app/bin/ZtVeltaMiravel" "$dir/app/bin/"
    ln -s "$machine/app/bin/plugins" "$dir/app/bin/plugins"
    ln -s "$machine/app/bin/guipackages" "$dir/app/bin/guipackages"
    ln -s "$machine/app/bin/guicustomfactory" "$dir/app/bin/guicustomfactory"
    ln -s "$machine/share/fonts" "$dir/share/fonts"
    # The licence texts the build copies beside the fonts.
    if [ -d "$machine/share/zt/licenses" ]; then
        mkdir -p "$dir/share/zt"
        ln -s "$machine/share/zt/licenses" "$dir/share/zt/licenses"
    fi
    case "$scenario" in
    # The machine scripts/run.sh starts, staged as it stages its own: its launcher file, the factory
    # configuration group the build installs beside the program (databases/) and the program's translations.
    paidsale | paidsnack | productlist)
        local entry
        for entry in "$machine/app/bin"/*; do
            [ "$entry" = "$machine/app/bin/ZtVeltaMiravel" ] || [ -e "$dir/app/bin/${entry##*/}" ] ||
                ln -s "$entry" "$dir/app/bin/${entry##*/}"
        done
        stage_machine_root "$build" "$dir"
        ;;
    # A machine past its first start with the tests' configuration group as it is (its brewer prompt and energy
    # saving included).
    startup | energysaving)
        environment "$scenario" >"$dir/launcher/environment"
        "$build/tools/ZtStageMachineRoot" "$dir" --fixture
        ;;
    # The selection page lists a second customisation file beside the program's theme, which the start takes
    # from its factory copy.
    guiselect)
        environment "$scenario" >"$dir/launcher/environment"
        "$build/tests/zt_screen_root" "$dir" "$scenario" && mkdir -p "$dir/share/customizations" &&
            cp "$machine/app/bin/guicustomfactory/veltamiravel.json.factory" "$dir/share/customizations/evening.json"
        ;;
    # A machine at its first start, one whose last configuration group cannot be opened, and one that goes
    # straight to the customer screens.
    *)
        environment "$scenario" >"$dir/launcher/environment"
        "$build/tests/zt_screen_root" "$dir" "$scenario"
        ;;
    esac >"$dir/stage.log" 2>&1 || { echo "$scenario: staging failed, see $dir/stage.log" >&2; return 1; }
}

run() {
    local scenario="$1" dir="$build/screens/$1"
    local picture="$build/screens/$1.png"
    rm -f "$picture"
    stage "$scenario" "$dir" || return 1
    # Every step waits at most the time-out; the whole run is stopped at a few of them.
    timeout --kill-after=10 $((4 * timeout)) \
        xvfb-run -a -s "-screen 0 1080x1920x24" "$self" --inside "$scenario" "$dir" "$picture" "$timeout" ||
        { echo "$scenario: failed, see $dir/program.log and $picture" >&2; return 1; }
}

if [ "${1:-}" = "--inside" ]; then
    timeout="$5"
    inside "$2" "$3" "$4"
    exit
fi

# The overview sheet of the pictures taken: one tile per scenario with its name under it, ten in a row.
sheet() {
    local names=("$@") tiles=() name
    [ ${#names[@]} -gt 0 ] || names=("${technical[@]}" "${offscreen[@]}")
    for name in "${names[@]}"; do
        # Each picture shrunk as it is read: many full-size pictures pass ImageMagick's memory limits.
        [ -f "$build/screens/$name.png" ] && tiles+=(-label "$name" "$build/screens/$name.png[270x480]")
    done
    [ ${#tiles[@]} -gt 0 ] || { echo "no pictures in $build/screens" >&2; return 1; }
    command -v montage >/dev/null || { echo "missing montage (scripts/install-deps.sh)" >&2; return 2; }
    montage "${tiles[@]}" -tile 10x -geometry 270x480+8+8 -pointsize 20 -background "#eceff1" "$build/screens/sheet.png"
    echo "sheet: $build/screens/sheet.png"
}

scenarios=()
make_sheet=0
while [ $# -gt 0 ]; do
    case "$1" in
    --build) build="$(cd "$2" && pwd)"; shift 2 ;;
    --timeout) timeout="$2"; shift 2 ;;
    --sheet) make_sheet=1; shift ;;
    *) scenarios+=("$1"); shift ;;
    esac
done
for scenario in "${scenarios[@]}"; do
    expected "$scenario" >/dev/null || { [ "$make_sheet" = 1 ] && [[ " ${offscreen[*]} " == *" $scenario "* ]]; } ||
        { echo "unknown scenario: $scenario" >&2; exit 2; }
done
if [ "$make_sheet" = 1 ]; then
    sheet "${scenarios[@]}"
    exit
fi
[ ${#scenarios[@]} -gt 0 ] || scenarios=("${all[@]}")
for tool in xvfb-run xdotool import tesseract; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh)" >&2; exit 2; }
done
mkdir -p "$build/screens"
status=0
for scenario in "${scenarios[@]}"; do
    run "$scenario" || status=1
done
exit "$status"
