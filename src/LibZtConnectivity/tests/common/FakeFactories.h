/*
 * Fills seven factory pointers of the base with type lists in which a fake stands where the
 * interface it derives from would. The fakes hold no pointers to each other; those with adjustable
 * answers or a record of calls meet in FakeCatalogue::instance(), so a test steers and inspects
 * them there rather than through this object. A further fake has to be named in the list of its
 * own factory to take part.
 */
#pragma once

#include "FakeMachine.h"
#include "FakeProducts.h"

#include "kio/Factories.h"
#include "kio/helpers/Factory.h"

// The factories of the interfaces the connectivity library uses, serving the fakes; the other interfaces are
// not served.
struct FakeFactories : kio::Factories
{
    // The using directive stays inside the constructor, so including this header does not spill
    // the names of kio into a test.
    FakeFactories()
    {
        using namespace kio;
        using kio::helpers::ConcreteFactory;
        interfaceFactory = std::make_unique<ConcreteFactory<interface::Factory, interface::Playlists,
            interface::Screensaver, interface::UIOptions, interface::NativeUI, interface::EnergySaving, interface::Logo,
            FakeSelection, interface::FooterLogo, interface::NewsFeed, interface::EnergySavingParametersLimits,
            interface::SelectionQRCode, interface::ReceiptQRCode, interface::Dispensing, interface::LoyaltyQRCode>>();
        miscFactory = std::make_unique<
            ConcreteFactory<misc::Factory, FakeStates, misc::Events, misc::Crypt, misc::Files, misc::Watchdog>>();
        staticSettingsFactory = std::make_unique<
            ConcreteFactory<staticsettings::Factory, staticsettings::Characteristics, staticsettings::Operator,
                FakePaths, staticsettings::Date, staticsettings::Languages, staticsettings::Network,
                staticsettings::Display, staticsettings::EndLineTest, staticsettings::BoilerCapabilities,
                staticsettings::EnergySavingCapabilities, staticsettings::RollingTextsCapabilities>>();
        // The product fakes answer independently of each other: creating a beverage through
        // FakeBeverages adds nothing to the list FakeProducts returns.
        productsFactory = std::make_unique<ConcreteFactory<products::Factory, FakeRecipes, FakeCategories,
            products::Canisters, FakeBeverages, FakeCustomizations, products::NutritionalInformation, FakeProducts,
            products::Promotions, products::CoffeesToGo, products::Upsellings, products::Cups, products::Filters,
            products::FlatRecipes>>();
        paymentFactory = std::make_unique<ConcreteFactory<payment::Factory, payment::Payments, payment::TimeBands,
            payment::ProductsPrice, FakeTavlo, payment::RemoteSelectorMdb, payment::VirtualCredits>>();
        persistenceFactory = std::make_unique<ConcreteFactory<persistence::Factory, FakeLogs,
            persistence::ObjectDownloadsLog, persistence::FileDownloadsLog, persistence::RemoteRequests>>();
        // FakeManagement says whether a service is enabled, from a catalogue switch or with a
        // fixed no, and does so without consulting the services listed beside it.
        connectivityFactory = std::make_unique<ConcreteFactory<connectivity::Factory, connectivity::Orbix,
            FakeManagement, connectivity::VSPProtocol, connectivity::Ardea, connectivity::Tamber,
            connectivity::Televend, connectivity::Nimbex, connectivity::Touchless>>();
    }
};
