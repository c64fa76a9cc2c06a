// Animator controller files: problems name the file and the place, and the shipped controllers load and
// drive the models the templates will build.
#include "SceneFixture.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerCheck.h"
#include "engine/core/Transform.h"
#include "engine/scene/ContentCheck.h"

#include <nlohmann/json.hpp>

#include <gmock/gmock.h>

using namespace eng;
using ::testing::HasSubstr;

namespace {

// Adds nothing to the scene fixture; it gives these tests their own suite name and is the base of
// ShippedControllerTest. The tests lean on the fixture's `dir`, `write`, `shown` and `logged`.
struct AnimatorControllerTest : scenetest::SceneFixture {};

// A valid controller with one piece replaced by `broken`.
std::string withLayer(const std::string& extraParams, const std::string& clips, const std::string& layer) {
    // The first two pieces are spliced in after an entry that is already there, so a non-empty one
    // has to begin with a comma: `, {"name": "v", "type": "int"}` becomes a third parameter beside
    // aberta and v. `layer` is the whole content of the layers array and takes no leading comma.
    return R"({"parameters": [{"name": "aberta", "type": "bool"}, {"name": "v", "type": "float"})" + extraParams +
           R"(], "clips": {"Abrir": {"length": 1, "events": [{"time": 1, "function": "Fim"}]})" + clips + R"(}, "layers": [)" + layer + "]}";
}

// Writes one file for each case, checks the directory in one go and then sorts the problems by
// file. A broken file must yield exactly one problem, so a case may hold a single defect, and a
// checker that piles follow-on messages on the first one fails here as well.
TEST_F(AnimatorControllerTest, ProblemsNameTheFileAndThePlace) {
    // The layer for cases whose defect sits in the parameters or clips. It uses aberta and Abrir
    // correctly, so whatever is reported comes from the spliced piece.
    const std::string okLayer =
        R"({"name": "L", "states": [{"name": "A"}, {"name": "B", "clip": "Abrir"}],
            "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "aberta", "mode": "true"}]}]})";
    // `text` is the complete file content. The Json case bypasses withLayer, because its text has
    // to stop in the middle of the array to break the parser.
    struct Case {
        // Used as file name and, without the .json, as the controller's name: the case Valido is
        // written to animators/Valido.json and fetched with byName("Valido"). Two cases with one
        // name would share a file.
        const char* name;
        std::string text;
        // A part of the expected message, to be found anywhere in it; null stands for a file that
        // must yield no problem.
        const char* problem;
    } cases[] = {
        {"Valido", withLayer("", "", okLayer), nullptr},
        {"Json", "{\"layers\": [", "parse error at line 1"},
        {"ParametroDesconhecido", withLayer("", "", R"({"states": [{"name": "A"}, {"name": "B"}],
            "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "fechada", "mode": "true"}]}]})"),
         "layers[0] (Layer 0).transitions[0].conditions[0]: unknown parameter \"fechada\""},
        {"ModoErrado", withLayer("", "", R"({"states": [{"name": "A"}], "transitions": [{"from": "any", "to": "A",
            "conditions": [{"parameter": "v", "mode": "true"}]}]})"),
         "mode \"true\" does not fit the float parameter \"v\""},
        {"EstadoDesconhecido", withLayer("", "", R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "C", "exitTime": 1}]})"),
         "\"to\": unknown state \"C\""},
        {"EstadoInicial", withLayer("", "", R"({"defaultState": "Z", "states": [{"name": "A"}]})"), "unknown default state \"Z\""},
        {"ClipDesconhecido", withLayer("", "", R"({"states": [{"name": "A", "clip": "Fechar"}]})"), "unknown clip \"Fechar\""},
        {"CaminhoRuim", withLayer("", R"(, "C": {"curves": [{"path": "porta//vidro", "property": "localPosition.y", "keys": [[0, 0]]}]})", okLayer),
         "clips.C.curves[0]: bad path \"porta//vidro\""},
        {"PropriedadeRuim", withLayer("", R"(, "C": {"curves": [{"path": "a", "property": "localPosition.w", "keys": [[0, 0]]}]})", okLayer),
         "\"localPosition.w\" needs .x, .y or .z"},
        {"CampoRuim", withLayer("", R"(, "C": {"curves": [{"path": "a", "property": "Light.cor", "keys": [[0, 0]]}]})", okLayer),
         "Light has no record field \"cor\""},
        {"CampoNaoNumero", withLayer("", R"(, "C": {"curves": [{"path": "a", "property": "Light.color", "keys": [[0, 0]]}]})", okLayer),
         "only float, int and bool fields can be animated"},
        {"ChavesForaDeOrdem", withLayer("", R"(, "C": {"curves": [{"path": "a", "property": "active", "keys": [[1, 0], [0, 1]]}]})", okLayer),
         "clips.C.curves[0].keys[1]: keys must be in time order"},
        {"EventoFora", withLayer("", R"(, "C": {"length": 1, "events": [{"time": 2, "function": "X"}]})", okLayer), "is outside the clip"},
        {"ParametroDuplo", withLayer(R"(, {"name": "v", "type": "int"})", "", okLayer), "parameter \"v\" is declared twice"},
        {"ChaveDesconhecida", withLayer("", "", R"({"states": [{"name": "A", "spede": 2}]})"), "unknown key \"spede\""},
        {"DriverNaoFloat", withLayer("", "", R"({"states": [{"name": "A", "drive": [{"parameter": "aberta", "clip": "Abrir"}]}]})"),
         "parameter \"aberta\" is a bool; a float is needed here"},
        {"SemCondicao", withLayer("", "", R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]})"),
         "a transition needs conditions or an \"exitTime\""},
    };
    // The files are in place before the check runs, so one pass sees the valid file among the
    // broken ones and has to keep going after each of them, the unparsable one included.
    for (const Case& c : cases) write(std::string("animators/") + c.name + ".json", c.text);
    std::vector<std::string> problems = checkAnimatorControllers(dir);
    for (const Case& c : cases) {
        const std::string file = shown(std::string("animators/") + c.name + ".json");
        size_t mine = 0;
        bool found = false;
        // rfind with position 0 can match only at the start, so this picks the problems that open
        // with this file's name. The ": " after the name stops a longer name with the same
        // beginning from being counted.
        for (const auto& p : problems)
            if (p.rfind(file + ": ", 0) == 0) {
                ++mine;
                found = found || (c.problem && p.find(c.problem) != std::string::npos);
            }
        if (!c.problem) {
            EXPECT_EQ(mine, 0u) << c.name << ": " << ::testing::PrintToString(problems);
            continue;
        }
        EXPECT_TRUE(found) << c.name << " should report: " << c.problem << "\n got: " << ::testing::PrintToString(problems);
        EXPECT_EQ(mine, 1u) << c.name << ": " << ::testing::PrintToString(problems);
    }
    // The content check runs the same checker; an animator naming a broken controller is a content error.
    EXPECT_THAT(::testing::PrintToString(checkContent(dir)), HasSubstr("ParametroDesconhecido.json"));
    EXPECT_TRUE(AnimatorController::byName("Valido"));
    // A file that doesn't parse gives null and a logged line here, with no exception. Building an
    // object from it is stricter: an Animator that names the same controller makes InstantiateJson
    // throw ContentError.
    EXPECT_EQ(AnimatorController::byName("Json"), nullptr);
    EXPECT_TRUE(logged.contains("Json.json: parse error"));
    EXPECT_THROW(InstantiateJson(json::parse(R"({"name": "X", "components": [{"type": "Animator", "fields": {"controller": "Json"}}]})")),
                 ContentError);
}

// The same fixture, pointed at the game's own content. The base part is constructed before this
// body runs, so the root set here is the one in force when a test builds its objects.
struct ShippedControllerTest : AnimatorControllerTest {
    ShippedControllerTest() { Content::setRoot(GARAGEM_CONTENT_DIR); }
    Animator* build(const std::string& tree) {
        GameObject* go = InstantiateJson(json::parse(tree));
        return go->GetComponent<Animator>();
    }
    // 0.125 s is an exact binary fraction, so summed steps carry no rounding error: 8 frames are
    // exactly 1 s, 12 exactly 1.5 s. Tests that look at the frame an event falls in depend on
    // this.
    void frames(int n, float dt = 0.125f) {
        for (int i = 0; i < n; ++i) engine.step(dt);
    }
};

TEST_F(ShippedControllerTest, ControllersLoadWithTheParametersTheGameUses) {
    EXPECT_THAT(checkAnimatorControllers(GARAGEM_CONTENT_DIR), ::testing::IsEmpty());
    struct Case {
        const char* controller;
        std::vector<std::pair<const char*, AnimatorParameterType>> params;
    } cases[] = {
        {"Roda", {{"aro", AnimatorParameterType::Float}, {"fora", AnimatorParameterType::Float}, {"tala", AnimatorParameterType::Float}}},
        {"CarroCorpo",
         {{"portaFL", AnimatorParameterType::Bool}, {"portaFR", AnimatorParameterType::Bool}, {"portaRL", AnimatorParameterType::Bool},
          {"portaRR", AnimatorParameterType::Bool}, {"capo", AnimatorParameterType::Bool}, {"capota", AnimatorParameterType::Bool},
          {"tetoSolar", AnimatorParameterType::Bool}, {"parabrisa", AnimatorParameterType::Bool}, {"vidroFL", AnimatorParameterType::Float},
          {"vidroFR", AnimatorParameterType::Float}, {"vidroRL", AnimatorParameterType::Float}, {"vidroRR", AnimatorParameterType::Float},
          {"mala", AnimatorParameterType::Float}, {"efeitoMudarRoda", AnimatorParameterType::Trigger},
          {"efeitoMudarSom", AnimatorParameterType::Trigger}}},
        {"Lona", {{"abrirLona", AnimatorParameterType::Bool}}},
        {"GiroFlex", {{"giroflex", AnimatorParameterType::Bool}}},
        {"Carretinha",
         {{"malaCarretinha", AnimatorParameterType::Float}, {"reboque", AnimatorParameterType::Bool},
          {"efeitoMudarRoda", AnimatorParameterType::Trigger}, {"efeitoMudarSom", AnimatorParameterType::Trigger}}},
        {"Personagem",
         {{"HorizontalSpeed", AnimatorParameterType::Float}, {"VerticalSpeed", AnimatorParameterType::Float},
          {"IsGrounded", AnimatorParameterType::Bool}, {"semCabecaCarro", AnimatorParameterType::Bool},
          {"EntrarCarro", AnimatorParameterType::Bool}, {"danceOnOff", AnimatorParameterType::Trigger},
          {"emotes", AnimatorParameterType::Float}, {"oculos", AnimatorParameterType::Bool}}},
    };
    for (const Case& c : cases) {
        const AnimatorController* ctl = AnimatorController::byName(c.controller);
        ASSERT_TRUE(ctl) << c.controller;
        // The count and the lookups below work together: the size catches a parameter added to the
        // file, the lookup one that was renamed or removed. Roda must have its three and no
        // fourth.
        EXPECT_EQ(ctl->parameters.size(), c.params.size()) << c.controller;
        for (auto [name, type] : c.params) {
            int i = ctl->parameterIndex(name);
            ASSERT_GE(i, 0) << c.controller << "." << name;
            EXPECT_EQ(ctl->parameters[i].type, type) << c.controller << "." << name;
        }
    }
}

TEST_F(ShippedControllerTest, RodaMovesTheWheelModelOnlyWhileEnabled) {
    Animator* roda = build(R"({"name": "Roda", "components": [{"type": "Animator", "fields": {"controller": "Roda"}}],
                               "children": [{"name": "Aro0"}, {"name": "Aro1", "active": false}, {"name": "Pneu"}]})");
    Transform& t = roda->transform();
    t.setLocalScale(Vec3(1.2f));  // the tyre size, the car's business
    roda->SetFloat("aro", 1);
    roda->SetFloat("tala", 0.5f);
    roda->SetFloat("fora", 1);
    frames(1);
    for (Transform* c : t.children()) {
        EXPECT_FLOAT_EQ(c->localScale().y, 1.3f) << c->gameObject().name();
        EXPECT_FLOAT_EQ(c->localScale().x, 1.3f) << c->gameObject().name();
    }
    EXPECT_FLOAT_EQ(t.localPosition().x, 0.15f);
    // The pose may reach the root's position but not its scale: the 1.2 set before the frame is
    // still there, and being untouched it can be compared exactly.
    EXPECT_EQ(t.localScale(), Vec3(1.2f));
    roda->setEnabled(false);
    // The value is stored while disabled but reaches no object: the scale stays at 1.3 for three
    // frames and drops to 1.0 in the first frame after enabling.
    roda->SetFloat("aro", 0);
    frames(3);
    EXPECT_FLOAT_EQ(t.GetChild(0)->localScale().y, 1.3f);
    roda->setEnabled(true);
    frames(1);
    EXPECT_FLOAT_EQ(t.GetChild(0)->localScale().y, 1.0f);
}

TEST_F(ShippedControllerTest, CarroCorpoDoorsAndEffectsCallTheirEvents) {
    Animator* body = build(R"({"name": "Corpo",
        "components": [{"type": "Animator", "fields": {"controller": "CarroCorpo"}}, {"type": "TestEventSink"}],
        "children": [{"name": "portaL", "children": [{"name": "vidro"}]}, {"name": "portaR"}, {"name": "capo"}, {"name": "portaMala"}]})");
    std::vector<std::string> problems;
    body->CheckContent(problems);
    EXPECT_THAT(problems, ::testing::IsEmpty());  // a two-door car without roof, wipers or effects is fine

    frames(2);
    // front() is evaluated only when the expectation fails, that is when there is a line to show;
    // the macro skips the streamed message on success.
    EXPECT_TRUE(logged.lines().empty()) << logged.lines().front().text;
    Transform& door = *body->transform().Find("portaL");
    body->SetBool("portaFL", true);
    frames(6);  // 0.75 s: the 0.6 s opening is done
    EXPECT_NEAR(door.localEulerAngles().y, 65, 1e-3);
    body->SetBool("portaFL", false);
    frames(6);
    EXPECT_NEAR(door.localEulerAngles().y, 0, 1e-3);
    body->SetFloat("vidroFL", 1);
    body->SetFloat("mala", 0.5f);
    frames(1);
    EXPECT_FLOAT_EQ(door.Find("vidro")->localPosition().y, 0.15f);  // lowered by 0.35 from where it stands closed
    EXPECT_NEAR(body->transform().Find("portaMala")->localEulerAngles().x, 35, 1e-3);
    body->SetTrigger("efeitoMudarRoda");
    frames(1);
    body->SetTrigger("efeitoMudarRoda");  // a second change while the first plays restarts it
    frames(1);
    // Both triggers have been used up: the second was taken too, while the effect of the first was
    // under way.
    EXPECT_EQ(body->GetBool("efeitoMudarRoda"), false);
    // TestEventSink has none of the car's event operations: each name is logged once.
    for (const char* e : {"AbrirPortaCarro", "FecharPortaCarro", "SomEfeitoRodas"})
        EXPECT_EQ(logged.count(std::string("operation \"") + e + "\""), 1u) << e;
}

TEST_F(ShippedControllerTest, CarretinhaDeckCallsItsEventWhenItHasMoved) {
    // No component here has the event's operation, so the logged complaint about it serves as the
    // sign that the event fired.
    Animator* t = build(R"({"name": "Carretinha", "components": [{"type": "Animator", "fields": {"controller": "Carretinha"}}],
                            "children": [{"name": "hidraulica"}]})");
    frames(2);
    t->SetBool("reboque", true);
    frames(11);  // 1.375 s of the 1.5 s descent
    EXPECT_FALSE(logged.contains("DescerSubirCarretinha"));
    // The twelfth frame brings the descent to exactly 1.5 s, and the event has to come in this
    // frame, not earlier.
    frames(1);
    EXPECT_EQ(logged.count("DescerSubirCarretinha"), 1u);
    EXPECT_NEAR(t->transform().Find("hidraulica")->localEulerAngles().x, -8, 1e-3);
}

}  // namespace
