// The colour picker package: the hexcone conversion, hex text, the model's setters and events, and
// widgets that follow the colour without sending a change of their own.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "packages/color_picker/ColorChannelSlider.h"
#include "packages/color_picker/ColorHexField.h"
#include "packages/color_picker/ColorSvSquare.h"
#include "packages/color_picker/ColorSwatch.h"
#include "packages/color_picker/HexColor.h"
#include "packages/color_picker/HsvColor.h"
#include "packages/color_picker/HsvColorPicker.h"
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using eng::Color;
using pkg::HsvColor;
using pkg::ColorChannel;

// Compares channel by channel, so a failure shows which one is off. The default tolerance is far
// below one byte step, 1 / 255 or about 0.004.
void expectColor(const Color& a, const Color& b, float tol = 1e-5f) {
    EXPECT_NEAR(a.r, b.r, tol);
    EXPECT_NEAR(a.g, b.g, tol);
    EXPECT_NEAR(a.b, b.b, tol);
    EXPECT_NEAR(a.a, b.a, tol);
}

TEST(HsvColorTest, ConvertsTheHexconeCornersBothWays) {
    struct Caso {
        Color rgb;
        HsvColor hsv;
    };
    // Hue runs from 0 to 1, so the six pure corners are a sixth apart. In the last row the largest
    // channel is 0.4 and the smallest 0.2: value 0.4, saturation 0.2 / 0.4 = 0.5, and hue (2 +
    // (0.3 - 0.2) / 0.2) / 6 = 5 / 12.
    const Caso casos[] = {
        {{1, 0, 0, 1}, {0, 1, 1}},          {{1, 1, 0, 1}, {1.0f / 6, 1, 1}}, {{0, 1, 0, 1}, {2.0f / 6, 1, 1}},
        {{0, 1, 1, 1}, {3.0f / 6, 1, 1}},   {{0, 0, 1, 1}, {4.0f / 6, 1, 1}}, {{1, 0, 1, 1}, {5.0f / 6, 1, 1}},
        {{0.5f, 0.25f, 0.25f, 1}, {0, 0.5f, 0.5f}}, {{0.2f, 0.4f, 0.3f, 1}, {5.0f / 12, 0.5f, 0.4f}},
    };
    for (const Caso& c : casos) {
        const HsvColor h = HsvColor::FromRgb(c.rgb);
        EXPECT_NEAR(h.h, c.hsv.h, 1e-5f);
        EXPECT_NEAR(h.s, c.hsv.s, 1e-5f);
        EXPECT_NEAR(h.v, c.hsv.v, 1e-5f);
        // HsvColor carries no alpha, so the caller passes it in for the way back.
        expectColor(c.hsv.ToRgb(1), c.rgb);
    }
    expectColor(HsvColor{1, 1, 1}.ToRgb(0.5f), {1, 0, 0, 0.5f});  // hue 1 wraps to red
}

TEST(HsvColorTest, RoundTripsEveryByteColourOnAGrid) {
    // A step of 17 divides 255 exactly, so each channel takes 16 values with both ends included,
    // 4096 colours in all. The greys among them have no hue of their own and must still come back
    // unchanged.
    for (int r = 0; r <= 255; r += 17)
        for (int g = 0; g <= 255; g += 17)
            for (int b = 0; b <= 255; b += 17) {
                const Color c{r / 255.0f, g / 255.0f, b / 255.0f, 1};
                expectColor(HsvColor::FromRgb(c).ToRgb(1), c, 1e-5f);
            }
}

TEST(HsvColorTest, GreyKeepsTheHueAndBlackKeepsHueAndSaturation) {
    // Grey has no defined hue, and black has no defined saturation either, so the previous colour
    // passed as the second argument supplies them. Without it, a picker dragged through grey or
    // black would lose the hue the player had chosen.
    const HsvColor antes{0.3f, 0.8f, 0.9f};
    const HsvColor cinza = HsvColor::FromRgb({0.5f, 0.5f, 0.5f, 1}, antes);
    EXPECT_FLOAT_EQ(cinza.h, 0.3f);
    EXPECT_FLOAT_EQ(cinza.s, 0);
    const HsvColor preto = HsvColor::FromRgb({0, 0, 0, 1}, antes);
    EXPECT_FLOAT_EQ(preto.h, 0.3f);
    EXPECT_FLOAT_EQ(preto.s, 0.8f);
    EXPECT_FLOAT_EQ(preto.v, 0);
}

TEST(HexColorTest, ParsesSixAndEightDigitsAndRefusesTheRest) {
    struct Caso {
        const char* texto;
        bool ok;
        Color cor;
    };
    // Blanks around the text, a leading # and either letter case are accepted; a blank inside, a
    // 0x prefix, other letters and any other digit count in these rows are not. 0x80 is 128, hence
    // the 128 / 255.
    const Caso casos[] = {
        {"FF8000", true, {1, 128 / 255.0f, 0, 0.25f}},
        {"#ff8000", true, {1, 128 / 255.0f, 0, 0.25f}},
        {"  00ff0080 ", true, {0, 1, 0, 128 / 255.0f}},
        {"#000000FF", true, {0, 0, 0, 1}},
        {"", false, {}},
        {"#", false, {}},
        {"FF800", false, {}},
        {"FF80000", false, {}},
        {"GG8000", false, {}},
        {"FF 800", false, {}},
        {"0x12345", false, {}},
        {"FF8000FF00", false, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // The 0.25 is the alpha for text of six digits, as the first two rows expect; eight digits
        // bring their own.
        const auto cor = pkg::HexColor::Parse(c.texto, 0.25f);
        // An assertion that ends the test, because the next line reads the optional and must not
        // do so when it is empty.
        ASSERT_EQ(cor.has_value(), c.ok);
        if (c.ok) expectColor(*cor, c.cor);
    }
    // Alpha is left out unless the second argument asks for it.
    EXPECT_EQ(pkg::HexColor::Format({1, 128 / 255.0f, 0, 0.5f}), "FF8000");
    EXPECT_EQ(pkg::HexColor::Format({1, 128 / 255.0f, 0, 0.5f}, true), "FF800080");
    // Channels outside 0 to 1 are clamped, so 2 gives FF and -1 gives 00, while 0.5 * 255 = 127.5
    // rounds up to 128, or 80.
    EXPECT_EQ(pkg::HexColor::Format({2, -1, 0.5f, 1}), "FF0080");
}

// A picker with every widget below it.
struct Painel : ::testing::Test {
    eng::Engine engine;
    pkg::HsvColorPicker* picker = nullptr;
    eng::Slider* vermelho = nullptr;
    eng::Slider* matiz = nullptr;
    pkg::ColorHexField* hex = nullptr;
    pkg::ColorSvSquare* quadrado = nullptr;
    int cores = 0, hsvs = 0;

    // Builds the tree from JSON, looks up the widgets by name, starts counting events and then
    // runs one frame. The listeners are added before that frame so that a change sent by a widget
    // while it first shows the colour would be counted.
    void SetUp() override {
        eng::log::setEcho(false);
        using eng::json;
        // The slider's maximum sets its scale: the red one runs from 0 to 255 and the hue one from
        // 0 to 1, while the picker's channels stay within 0 to 1.
        auto slider = [](const char* nome, const char* canal, float max) {
            return json{{"name", nome},
                        {"components",
                         {{{"type", "RectTransform"}},
                          {{"type", "Slider"}, {"fields", {{"maxValue", max}}}},
                          {{"type", "ColorChannelSlider"}, {"fields", {{"channel", canal}}}}}}};
        };
        // Width and height differ, so a position divided by the wrong side would give a wrong
        // saturation or value.
        json quadradoJ = {{"name", "Quadrado"},
                          {"components",
                           {{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {200, 100}}}}},
                            {{"type", "Image"}},
                            {{"type", "ColorSvSquare"}, {"fields", {{"handle", "Quadrado/Marca"}}}}}},
                          {"children", {{{"name", "Marca"}, {"components", {{{"type", "RectTransform"}}}}}}}};
        json arvore = {{"name", "Picker"},
                       {"components", {{{"type", "RectTransform"}}, {{"type", "HsvColorPicker"}, {"fields", {{"color", {0.2, 0.4, 0.6, 1}}}}}}},
                       {"children",
                        {slider("R", "R", 255), slider("H", "H", 1), quadradoJ,
                         {{"name", "Hex"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}}, {{"type", "ColorHexField"}}}}},
                         {{"name", "Preset"},
                          {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}, {{"type", "ColorSwatch"}, {"fields", {{"color", {1, 0, 0, 1}}}}}}}}}}};
        eng::GameObject* go = eng::InstantiateJson(arvore);
        picker = go->GetComponent<pkg::HsvColorPicker>();
        vermelho = go->transform().Find("R")->gameObject().GetComponent<eng::Slider>();
        matiz = go->transform().Find("H")->gameObject().GetComponent<eng::Slider>();
        hex = go->transform().Find("Hex")->gameObject().GetComponent<pkg::ColorHexField>();
        quadrado = go->transform().Find("Quadrado")->gameObject().GetComponent<pkg::ColorSvSquare>();
        picker->onValueChanged().AddListener(*picker, [this](Color) { ++cores; });
        picker->onHSVChanged().AddListener(*picker, [this](eng::Vec3) { ++hsvs; });
        engine.step(1.0f / 60);
    }
    std::string textoHex() const { return hex->GetComponent<eng::Text>()->text(); }
};

TEST_F(Painel, WidgetsShowTheStartingColourWithoutSendingAChange) {
    // The channel times the slider's maximum: 0.2 * 255 = 51.
    EXPECT_NEAR(vermelho->value(), 0.2f * 255, 1e-3f);
    // Blue is the largest channel of (0.2, 0.4, 0.6) and the spread is 0.4, so the hue is (4 +
    // (0.2 - 0.4) / 0.4) / 6 = 7 / 12.
    EXPECT_NEAR(matiz->value(), 7.0f / 12, 1e-5f);
    EXPECT_EQ(textoHex(), "336699");
    EXPECT_EQ(cores, 0);
    EXPECT_EQ(hsvs, 0);
}

TEST_F(Painel, EqualValuesChangeNothingAndEachRealChangeSendsBothEventsOnce) {
    // Three ways to set what is already there: the whole colour, an RGB channel and an HSV
    // channel. None may send an event.
    picker->SetCurrentColor(picker->CurrentColor());
    picker->SetChannel(ColorChannel::G, 0.4f);
    picker->SetChannel(ColorChannel::H, picker->hsv().h);
    EXPECT_EQ(cores, 0);

    picker->SetChannel(ColorChannel::G, 0.8f);
    EXPECT_EQ(cores, 1);
    EXPECT_EQ(hsvs, 1);
    EXPECT_NEAR(picker->hsv().v, 0.8f, 1e-6f) << "the other form follows";
    // No frame has run since the change, so the field follows through the picker's change itself.
    // The colour is now (0.2, 0.8, 0.6), or 51, 204 and 153 in bytes.
    EXPECT_EQ(textoHex(), "33CC99");

    // Alpha is not part of the HSV form, yet changing it still counts as a colour change.
    picker->SetChannel(ColorChannel::A, 0.5f);
    EXPECT_EQ(cores, 2);
    EXPECT_FLOAT_EQ(picker->CurrentColor().a, 0.5f);

    picker->SetChannel(ColorChannel::H, 0);
    // Saturation is (0.8 - 0.2) / 0.8 = 0.75 and value 0.8, so at hue 0 red is 0.8 and the other
    // two are 0.8 * (1 - 0.75) = 0.2. The alpha set before is kept.
    expectColor(picker->CurrentColor(), {0.8f, 0.2f, 0.2f, 0.5f});
    EXPECT_NEAR(vermelho->value(), 0.8f * 255, 1e-3f) << "the red slider shows the hue change";
    EXPECT_EQ(cores, 3) << "showing it on the slider sent nothing back";
}

TEST_F(Painel, APlayerMovingASliderSetsItsChannel) {
    // Setting the slider's value stands for the player's drag and reaches the picker as 255 / 255
    // = 1, unlike the picker's own update of a slider, which sends nothing back.
    vermelho->setValue(255);
    EXPECT_FLOAT_EQ(picker->CurrentColor().r, 1);
    EXPECT_EQ(cores, 1);
    matiz->setValue(0);
    EXPECT_NEAR(picker->hsv().h, 0, 1e-6f);
    EXPECT_EQ(cores, 2);
}

TEST_F(Painel, TheSquareSetsSaturationAndValueInOneChange) {
    eng::PointerEventData e;
    const eng::Rect r = quadrado->GetComponent<eng::RectTransform>()->screenRect();
    // A quarter across from the left is saturation 0.25 and three quarters up from the rectangle's
    // y is value 0.75.
    e.position = {r.x + r.width * 0.25f, r.y + r.height * 0.75f};
    quadrado->OnPointerDown(e);
    EXPECT_NEAR(picker->hsv().s, 0.25f, 1e-5f);
    EXPECT_NEAR(picker->hsv().v, 0.75f, 1e-5f);
    // Both values go to the picker together; setting them one after the other would send two
    // events and show a colour in between.
    EXPECT_EQ(cores, 1);
    e.position = {r.x - 50, r.yMax() + 50};  // dragged out: clamped to the square's edge
    quadrado->OnDrag(e);
    EXPECT_FLOAT_EQ(picker->hsv().s, 0);
    EXPECT_FLOAT_EQ(picker->hsv().v, 1);
    // The marker is placed by its anchor, with saturation as x and value as y, so it keeps its
    // place whatever the square's size.
    EXPECT_EQ(quadrado->handle->anchorMin(), eng::Vec2(0, 1));
}

TEST_F(Painel, TheHexFieldTakesAColourAndRefusesBadTextKeepingTheColour) {
    EXPECT_TRUE(hex->Submit("#FF0000"));
    expectColor(picker->CurrentColor(), {1, 0, 0, 1});
    EXPECT_EQ(cores, 1);
    // A word, too few digits, letters that are not hex digits and an empty text. The colour does
    // not change on a refusal, so no event refreshes the field and it has to put the kept colour's
    // text back itself.
    for (const char* ruim : {"vermelho", "#12", "ZZZZZZ", ""}) {
        EXPECT_FALSE(hex->Submit(ruim)) << ruim;
        EXPECT_EQ(textoHex(), "FF0000") << "the field shows the kept colour again";
    }
    expectColor(picker->CurrentColor(), {1, 0, 0, 1});
    EXPECT_EQ(cores, 1);
}

TEST_F(Painel, ASwatchAppliesItsColour) {
    auto* swatch = picker->transform().Find("Preset")->gameObject().GetComponent<pkg::ColorSwatch>();
    // The event data is left at its defaults, since the click's position plays no part in what the
    // swatch applies.
    swatch->OnPointerClick({});
    expectColor(picker->CurrentColor(), {1, 0, 0, 1});
    EXPECT_EQ(swatch->GetComponent<eng::Image>()->color(), (Color{1, 0, 0, 1}));
    swatch->Apply();
    EXPECT_EQ(cores, 1) << "the same colour again changes nothing";
}

}  // namespace
