// The advert component on the local advert service, in the driving scene (which starts it through
// its IniciarAnuncios): what each format does, which reward a finished video pays, and what a service
// told to fail, or an advert closed early, leaves.
#include "ads_links/AnunciosController.h"

#include "../game/CidadeFixture.h"
#include "ads_links/IniciarAnuncios.h"
#include "engine/render/Application.h"
#include "packages/ads/AdPanel.h"
#include "packages/ads/AdService.h"
#include "packages/ads/BannerView.h"
#include "packages/ads/RewardedAd.h"
#include "packages/ads/RewardedInterstitialAd.h"
#include "packages/vehicle/CarController.h"

#include <nlohmann/json.hpp>

namespace {

using pkg::ads::AdService;

struct Anuncios : Cidade {
    Anuncios() {
        AdService::resetSettings();
        AdService::settings().loadDelay = 0.5f;
        AdService::settings().advertLength = 1;
    }
    ~Anuncios() override { AdService::resetSettings(); }

    AnunciosController& ads() { return *AnunciosController::Instance(); }
    pkg::ads::AdPanel* tela() { return AdService::Instance()->Shown(); }
    void carregarComAnuncios() {
        carregar();
        frames(40);  // every format loaded
        ASSERT_TRUE(ads().RewardedCarregado());
        controlador().KillEngine();  // an idling engine would burn what the tests count
    }
    // The video shown, watched to its end (or not) and closed, and its events delivered.
    void assistir(bool ateOFim) {
        ads().ShowVideoRewarded();
        ASSERT_TRUE(tela());
        AdService::Instance()->CloseShown(!ateOFim);
        frames(2);
    }
};

TEST_F(Anuncios, InstanceCreatesOneKeptObjectWhenNoneExists) {
    AnunciosController* a = AnunciosController::Instance();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->gameObject().name(), "AnunciosController");
    EXPECT_EQ(a->gameObject().scene(), engine.keptScene());
    EXPECT_EQ(AnunciosController::Instance(), a);
    ASSERT_TRUE(eng::SceneManager::LoadSceneFromJson("Outra", nlohmann::json::parse(R"({"objects": []})")));
    frames(1);
    EXPECT_EQ(AnunciosController::Instance(), a);
    EXPECT_EQ(eng::FindObjectsOfType<AnunciosController>().size(), 1u);
    EXPECT_EQ(eng::Application::targetFrameRate(), 60);
}

TEST_F(Anuncios, AFinishedVideoPaysTheRewardTheStoreNames) {
    carregarComAnuncios();
    struct Caso {
        const char* tipoAds;  // nullptr: no key
        float combustivel;    // the tank after the video
        const char* log;      // a line naming the missing payer, or nullptr
    } casos[] = {
        {"gasolina", 20, nullptr},
        {"carro", 3, "reward \"carro\" goes to MenuController, which is not in this scene"},
        {"skinGamePlay", 3, nullptr},  // "Cidade" has its workshops, which pay the skins
        {"skinCarretinhaGamePlay", 3, nullptr},
        {"carroGameplay", 3, nullptr},  // and its showroom, which unlocks the selected vehicle
        {"combustivel", 3, nullptr},
        {nullptr, 3, nullptr},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tipoAds ? k.tipoAds : "(no key)");
        controlador().fuelTank = 3;
        if (k.tipoAds) store->SetString("tipoAds", k.tipoAds);
        else store->DeleteKey("tipoAds");
        eng::log::Capture log;
        assistir(true);
        EXPECT_FLOAT_EQ(controlador().fuelTank, k.combustivel);
        if (k.log) {
            EXPECT_TRUE(log.contains(k.log));
        }
        EXPECT_TRUE(log.contains("HandleRewardedAdClosed event received"));
        if (k.tipoAds) {
            EXPECT_EQ(store->GetString("tipoAds"), k.tipoAds) << "the key stays";
        }
        frames(40);  // the next video loads
    }
}

TEST_F(Anuncios, ClosingEarlyPaysNothingAndLoadsAFreshVideo) {
    carregarComAnuncios();
    store->SetString("tipoAds", "gasolina");
    controlador().fuelTank = 3;
    const auto primeiro = ads().mRewardedAd;
    eng::log::Capture log;
    assistir(false);
    EXPECT_FLOAT_EQ(controlador().fuelTank, 3);
    EXPECT_TRUE(log.contains("HandleRewardedAdOpening event received"));
    EXPECT_TRUE(log.contains("HandleRewardedAdClosed event received"));
    EXPECT_NE(ads().mRewardedAd, primeiro);
    EXPECT_FALSE(ads().RewardedCarregado());
    frames(40);
    EXPECT_TRUE(ads().RewardedCarregado());
}

TEST_F(Anuncios, AServiceThatFailsShowsNothingAndPaysNothing) {
    carregarComAnuncios();
    store->SetString("tipoAds", "gasolina");
    controlador().fuelTank = 3;

    // A show that fails.
    AdService::settings().failShows = true;
    eng::log::Capture log;
    ads().ShowVideoRewarded();
    frames(1);
    EXPECT_FALSE(tela());
    EXPECT_TRUE(log.contains("HandleRewardedAdFailedToShow event received with message: "));

    // Loads that fail: asking again loads a new one and shows nothing, until the service fills again.
    AdService::settings().failShows = false;
    AdService::settings().fillLoads = false;
    ads().ShowVideoRewarded();
    frames(40);
    EXPECT_FALSE(ads().RewardedCarregado());
    ads().ShowVideoRewarded();
    EXPECT_FALSE(tela());
    AdService::settings().fillLoads = true;
    frames(40);
    ASSERT_TRUE(ads().RewardedCarregado());
    assistir(true);
    EXPECT_FLOAT_EQ(controlador().fuelTank, 20);
}

TEST_F(Anuncios, EventsForADestroyedAdvertComponentAreDropped) {
    carregarComAnuncios();
    store->SetString("tipoAds", "gasolina");
    controlador().fuelTank = 3;
    ads().ShowVideoRewarded();
    ASSERT_TRUE(tela());
    eng::Destroy(&ads().gameObject());
    eng::log::Capture log;
    AdService::Instance()->CloseShown(false);
    frames(40);
    EXPECT_FLOAT_EQ(controlador().fuelTank, 3);
    EXPECT_FALSE(log.contains("HandleRewardedAdClosed"));
}

TEST_F(Anuncios, BannersShowHideAndADestroyedOneIsInert) {
    carregarComAnuncios();
    auto primeiro = ads().bannerView;
    ASSERT_TRUE(primeiro && primeiro->IsShown());
    ads().RequestBanner();
    frames(40);
    auto segundo = ads().bannerView;
    ASSERT_NE(segundo, primeiro);
    ads().HideBanner();
    EXPECT_TRUE(primeiro->IsShown()) << "the earlier banner is left as it was";
    EXPECT_FALSE(segundo->IsShown());
    ads().ShowBanner();
    EXPECT_TRUE(segundo->IsShown());
    ads().DestroyBanner();
    EXPECT_EQ(ads().bannerView, segundo) << "destroying keeps the handle";
    EXPECT_FALSE(segundo->IsLoaded());
    ads().ShowBanner();
    ads().HideBanner();
    segundo->LoadAd({});
    frames(40);
    EXPECT_FALSE(segundo->IsShown());
    EXPECT_FALSE(segundo->IsLoaded());
}

TEST_F(Anuncios, TheRewardedInterstitialFillsTheTankAndOneDismissedEarlyIsOfferedAgain) {
    carregarComAnuncios();
    auto primeiro = ads().rewardedInterstitialAd;
    ASSERT_TRUE(primeiro && primeiro->IsLoaded());
    controlador().fuelTank = 3;

    // Dismissed before its end: nothing paid, and it stays the stored one.
    ads().ShowRewardedInterstitialAd();
    ASSERT_TRUE(tela());
    EXPECT_EQ(tela()->format, "rewardedInterstitial");
    AdService::Instance()->CloseShown(true);
    frames(40);
    EXPECT_FLOAT_EQ(controlador().fuelTank, 3);
    EXPECT_EQ(ads().rewardedInterstitialAd, primeiro);

    // Offered again, it has been used up: it fails to present.
    eng::log::Capture log;
    ads().ShowRewardedInterstitialAd();
    frames(1);
    EXPECT_FALSE(tela());
    EXPECT_TRUE(log.contains("Rewarded interstitial ad has failed to present."));

    // A fresh one, watched: a full tank whatever it held, and the next one is loaded.
    ads().RequestRewardedInterstitial();
    frames(40);
    auto segundo = ads().rewardedInterstitialAd;
    ASSERT_NE(segundo, primeiro);
    ads().ShowRewardedInterstitialAd();
    AdService::Instance()->CloseShown(false);
    frames(2);
    EXPECT_FLOAT_EQ(controlador().fuelTank, controlador().fuelTankCapacity);
    EXPECT_TRUE(log.contains("Rewarded interstitial ad has presented."));
    EXPECT_TRUE(log.contains("Rewarded interstitial ad has received a paid event."));
    EXPECT_TRUE(log.contains("Rewarded interstitial ad has dismissed presentation."));
    frames(40);
    EXPECT_NE(ads().rewardedInterstitialAd, segundo);
}

}  // namespace
