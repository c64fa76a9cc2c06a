// Calls by name: the reflection table of a component type (fields of every kind, read and written as
// JSON; dotted field paths) and its operations with each argument kind.
#include "CallRecorder.h"

#include "engine/core/CallArg.h"
#include "engine/core/Engine.h"
#include "engine/core/Value.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <array>

using namespace eng;
using coretest::EngineTest;

namespace {

// The numbers are out of order, with a gap and a negative, so a mix-up between an enumerator's
// position and its value would show: 3 must read as Drive, although Drive is second in the list,
// and 7 must be refused because it belongs to none of them.
enum class Gear { Park = 0, Drive = 3, Reverse = -1 };

}  // namespace

// An explicit specialization has to stand in a namespace that encloses eng, which an unnamed
// namespace does not, so the unnamed one is closed before this and reopened after it. The order of
// the list also matters: the bad-value test expects "one of: Park, Drive, Reverse" in exactly this
// order.
template <>
struct eng::EnumTraits<Gear> {
    static std::vector<std::pair<std::string, int>> values() { return {{"Park", 0}, {"Drive", 3}, {"Reverse", -1}}; }
};

namespace {

// A named asset as the game has them (clips, textures): found by name, written by name.
struct Clip {
    std::string id;
    const std::string& name() const { return id; }
    // Returns a pointer into kClips or null, so two lookups of the same name give the same address
    // and the tests can compare clips by pointer. The body comes after kClips because it loops
    // over that array.
    static const Clip* byName(std::string_view n);
    // This word turns up in the error texts the tests expect, such as "unknown clip" and "expected
    // a clip name".
    static const char* assetKind() { return "clip"; }
};
// Static storage keeps each Clip pointer handed out by byName valid for the whole test run.
const Clip kClips[] = {{"buzina"}, {"motor"}};
const Clip* Clip::byName(std::string_view n) {
    // The loop variable must be a reference. With a copy, the returned address would point to a
    // local that is gone after the loop.
    for (auto& c : kClips)
        if (c.id == n) return &c;
    return nullptr;
}

// The member order is part of the contract here: fill() builds wheels by aggregate initialization,
// as in {"esq", 0.35f, {1, 2, 3, 4}}. The default radius of 0.3 is checked too, by the test that
// reads a wheel with only a name.
struct Wheel {
    std::string name;
    float radius = 0.3f;
    std::vector<int> bolts;
    // The strings given here are both the JSON keys and the segments of dotted paths, so renaming
    // one breaks the tests' patches and paths even if the member keeps its name.
    static void reflect(RecordBuilder<Wheel>& r) {
        r.field("name", &Wheel::name).field("radius", &Wheel::radius).field("bolts", &Wheel::bolts);
    }
};
// Two fields of the same record type make the paths branch: "axle.left.name" and "axle.right.name"
// have to reach different wheels. The camber array adds a fixed-size list inside a nested record.
struct Axle {
    Wheel left, right;
    std::array<float, 2> camber{};
    static void reflect(RecordBuilder<Axle>& r) {
        r.field("left", &Axle::left).field("right", &Axle::right).field("camber", &Axle::camber);
    }
};

// Carries one field of each kind the table has to handle, then one operation per argument kind.
// Most operations just store their argument in a member, so a test can see what arrived after
// conversion.
class Garage : public Component {
    ENG_COMPONENT(Garage, Component)
    bool flag = false;
    int count = 0;
    float ratio = 0;
    std::string title;
    Color paint;
    Vec2 v2{0};
    Vec3 v3{0};
    Vec4 v4{0};
    // In glm's default constructor order, w comes first, so this is the identity rotation.
    Quat rot{1, 0, 0, 0};
    Gear gear = Gear::Park;
    std::vector<int> numbers;
    std::array<float, 3> fixed{};
    Axle axle;
    std::vector<Wheel> spares;
    Ref<GameObject> target;
    Ref<Garage> partner;
    // Not owned: it points into kClips, and null means no clip.
    const Clip* clip = nullptr;

    // Operations, one per argument kind.
    int pings = 0;
    // This member, pings, paired and pairedWith are not registered in reflect(), so they stay out
    // of the written JSON and only record what the operations did.
    GameObject* aimedAt = nullptr;
    // Set by Pair even when its argument is null. The refused-call test needs it, since pairedWith
    // is null by default and could not tell a call with null from no call.
    bool paired = false;
    Garage* pairedWith = nullptr;
    void Ping() { ++pings; }
    void SetCount(int v) { count = v; }
    void SetRatio(float v) { ratio = v; }
    void SetFlag(bool v) { flag = v; }
    void SetTitle(const std::string& v) { title = v; }
    void Paint(Color c) { paint = c; }
    void Aim(GameObject* go) { aimedAt = go; }
    void Pair(Garage* g) {
        paired = true;
        pairedWith = g;
    }
    // Joins the arguments in reverse order, so 2 and "x" give "x2". The string is taken by value
    // here and by const reference in SetTitle, so both parameter forms are bound.
    void Both(int a, std::string b) { title = b + std::to_string(a); }
    int Count() const { return count; }
};
ENG_REGISTER_COMPONENT(Garage, "Garage")
void Garage::reflect(ComponentBuilder<Garage>& r) {
    // Registration order is the order in which allFields() lists the fields. The path test expects
    // "flag" at the front, so a field added before it would break that check.
    r.field("flag", &Garage::flag).field("count", &Garage::count).field("ratio", &Garage::ratio);
    r.field("title", &Garage::title).field("paint", &Garage::paint);
    r.field("v2", &Garage::v2).field("v3", &Garage::v3).field("v4", &Garage::v4).field("rot", &Garage::rot);
    r.field("gear", &Garage::gear).field("numbers", &Garage::numbers).field("fixed", &Garage::fixed);
    r.field("axle", &Garage::axle).field("spares", &Garage::spares);
    r.field("target", &Garage::target).field("partner", &Garage::partner).field("clip", &Garage::clip);
    r.method("Ping", &Garage::Ping).method("SetCount", &Garage::SetCount).method("SetRatio", &Garage::SetRatio);
    r.method("SetFlag", &Garage::SetFlag).method("SetTitle", &Garage::SetTitle).method("Paint", &Garage::Paint);
    r.method("Aim", &Garage::Aim).method("Pair", &Garage::Pair).method("Both", &Garage::Both);
    // Differs from the field "count" only in case. The names must be matched exactly: calling
    // "count" is refused, while "Count" is the getter.
    r.method("Count", &Garage::Count);
}

// Fields of a subtype come after its base's.
class BigGarage : public Garage {
    // The second argument names the base, through which the fields registered for Garage, such as
    // "count", are also found on a BigGarage.
    ENG_COMPONENT(BigGarage, Garage)
    int bays = 2;
};
ENG_REGISTER_COMPONENT(BigGarage, "BigGarage")
void BigGarage::reflect(ComponentBuilder<BigGarage>& r) { r.field("bays", &BigGarage::bays); }

// References in these tests are object paths in the running world.
struct PathResolver : RefResolver {
    // Finds an object but does not check that it suits the field. "Vazio" resolves, for instance,
    // and is refused later for a Garage reference because it has no Garage.
    Object* resolve(const json& ref) override {
        if (!ref.is_string()) throw ContentError("a reference is a path");
        return Engine::current().findByPath(ref.get<std::string>());
    }
};

// Sets up a small world for each test: a Garage on "Oficina", a second one on its child
// "Elevador", and "Vazio" without any. Members are initialized in declaration order, so each
// object must be declared before the garage added to it.
struct ReflectionTest : EngineTest {
    PathResolver resolver;
    const TypeDesc& table = Garage::staticType().record;
    GameObject* shop = engine.createObject("Oficina");
    Garage* garage = shop->AddComponent<Garage>();
    GameObject* lift = engine.createObject("Elevador");
    Garage* other = lift->AddComponent<Garage>();
    GameObject* plain = engine.createObject("Vazio");

    // Runs after all the member initializers, when both objects exist. The parenting is what makes
    // the second garage's path "Oficina/Elevador", which the round-trip test expects for partner.
    ReflectionTest() { lift->transform().SetParent(&shop->transform()); }

    // Gives every registered field a value other than its default, so a field that is skipped on
    // writing or reading cannot pass unnoticed. The path test also relies on these exact numbers.
    void fill(Garage& g) {
        g.flag = true;
        g.count = -42;
        g.ratio = 0.75f;
        g.title = "Garagem \"do Zé\"";
        g.paint = Color(0.1f, 0.2f, 0.3f, 0.4f);
        g.v2 = {1, 2};
        g.v3 = {3, 4, 5};
        g.v4 = {6, 7, 8, 9};
        // The squares of these four numbers add up to 0.95, so the quaternion needs normalizing:
        // the round-trip test expects a dot product of 1, which holds only between unit
        // quaternions.
        g.rot = glm::normalize(Quat(0.9f, 0.1f, 0.3f, -0.2f));
        g.gear = Gear::Reverse;
        g.numbers = {3, 1, 4};
        g.fixed = {1.5f, 2.5f, 3.5f};
        g.axle.left = {"esq", 0.35f, {1, 2, 3, 4}};
        g.axle.right = {"dir", 0.36f, {}};
        g.axle.camber = {-1, 1};
        g.spares = {{"a", 0.2f, {9}}, {"b", 0.25f, {}}};
        g.target = Ref<GameObject>(plain);
        g.partner = Ref<Garage>(other);
        g.clip = Clip::byName("motor");
    }

    // Reads `patch` (some fields) into a fresh copy of a filled garage.
    void read(const json& patch, Garage& into) { readValue(table, &into, patch, &resolver); }
};

}  // namespace

TEST_F(ReflectionTest, EveryFieldKindRoundTripsThroughJson) {
    fill(*garage);
    const json written = writeValue(table, garage);
    // The float suffixes matter: JSON numbers are compared as doubles, and 0.1f widened to double
    // is not equal to 0.1.
    EXPECT_EQ(written["paint"], json::array({0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(written["gear"], "Reverse") << "enums are written by name";
    EXPECT_EQ(written["target"], "Vazio") << "references are written as paths";
    EXPECT_EQ(written["partner"], "Oficina/Elevador");
    EXPECT_EQ(written["clip"], "motor") << "assets are written by name";
    EXPECT_EQ(written["axle"]["left"]["bolts"], json::array({1, 2, 3, 4}));

    Garage* copy = engine.createObject("copy")->AddComponent<Garage>();
    read(written, *copy);
    // Comparing the whole JSON covers every registered field at once, but a mistake made the same
    // way in both writes would pass. The member checks below look at the copy itself for that
    // reason.
    EXPECT_EQ(writeValue(table, copy), written);
    EXPECT_EQ(copy->gear, Gear::Reverse);
    EXPECT_EQ(copy->partner.get(), other);
    EXPECT_EQ(copy->target.get(), plain);
    EXPECT_EQ(copy->clip, Clip::byName("motor"));
    EXPECT_EQ(copy->spares.size(), 2u);
    // The absolute value is needed because q and -q are the same rotation, with dot products of 1
    // and -1.
    EXPECT_NEAR(std::abs(glm::dot(copy->rot, garage->rot)), 1.0f, 1e-6f);

    // Empty references and assets are null, both ways.
    copy->target.reset();
    copy->clip = nullptr;
    const json empty = writeValue(table, copy);
    EXPECT_TRUE(empty["target"].is_null());
    EXPECT_TRUE(empty["clip"].is_null());
    // garage still holds the references set by fill(), so null has to clear a field and not merely
    // leave it alone.
    read(json{{"target", nullptr}, {"partner", nullptr}, {"clip", nullptr}}, *garage);
    EXPECT_FALSE(garage->target);
    EXPECT_FALSE(garage->partner);
    EXPECT_EQ(garage->clip, nullptr);
}

TEST_F(ReflectionTest, OtherAcceptedSpellings) {
    // 7.0 is accepted for an int because it has no fraction, whereas the bad-value test refuses
    // 2.5. The flag accepts 1 as true.
    read(json::parse(R"({"paint": [1, 0.5, 0], "rot": [0, 90, 0], "gear": 3, "flag": 1, "count": 7.0,
                        "spares": [{"name": "only"}]})"),
         *garage);
    EXPECT_EQ(garage->paint, Color(1, 0.5f, 0, 1)) << "three numbers: opaque";
    EXPECT_NEAR(std::abs(glm::dot(garage->rot, quatFromEulerDegrees({0, 90, 0}))), 1.0f, 1e-6f) << "three numbers: degrees";
    EXPECT_EQ(garage->gear, Gear::Drive) << "an enum by number";
    EXPECT_TRUE(garage->flag);
    EXPECT_EQ(garage->count, 7);
    // An ASSERT, because the next line indexes the first element.
    ASSERT_EQ(garage->spares.size(), 1u);
    EXPECT_FLOAT_EQ(garage->spares[0].radius, 0.3f) << "a record's missing fields keep their defaults";
}

TEST_F(ReflectionTest, BadValuesAreErrorsThatNameTheProblem) {
    struct Bad {
        const char* patch;
        const char* message;
    };
    // Each message is only a part of the expected text. Errors in nested values are prefixed from
    // the outside in, so "spares: [1]: radius:" is the second wheel's radius. The two large counts
    // differ in kind: 10000000000 still fits 64 bits, while 1e20 does not. 1e300 is a valid double
    // but far above the largest float, about 3.4e38.
    const Bad cases[] = {
        {R"({"flag": "yes"})", "expected true or false"},
        {R"({"count": "x"})", "expected an integer"},
        {R"({"count": 2.5})", "expected an integer"},
        {R"({"count": 10000000000})", "integer out of range"},
        {R"({"count": 1e20})", "integer out of range"},
        {R"({"ratio": "a"})", "expected a number"},
        {R"({"ratio": 1e300})", "out of range"},
        {R"({"title": 3})", "expected a string"},
        {R"({"paint": [1]})", "numbers for a colour"},
        {R"({"v3": [1, 2]})", "expected 3 numbers"},
        {R"({"v2": [1, "2"]})", "expected a number"},
        {R"({"gear": "Neutral"})", "unknown value \"Neutral\" (one of: Park, Drive, Reverse)"},
        {R"({"gear": 7})", "enum value out of range"},
        {R"({"fixed": [1, 2]})", "expected exactly 3 elements"},
        {R"({"numbers": {"a": 1}})", "expected an array"},
        {R"({"nope": 1})", "unknown field \"nope\""},
        {R"({"axle": {"left": {"nope": 1}}})", "axle: left: unknown field \"nope\""},
        {R"({"spares": [{}, {"radius": "x"}]})", "spares: [1]: radius: expected a number"},
        {R"({"target": "Nowhere"})", "names no object"},
        {R"({"partner": "Vazio"})", "has no Garage"},
        {R"({"clip": "apito"})", "unknown clip \"apito\""},
        {R"({"clip": 4})", "expected a clip name"},
    };
    for (const Bad& c : cases) {
        // A fresh garage per case keeps whatever a failed read has already stored from reaching
        // the next case.
        Garage* g = engine.createObject("g")->AddComponent<Garage>();
        try {
            read(json::parse(c.patch), *g);
            ADD_FAILURE() << c.patch << " was accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.patch << " -> " << e.what();
        }
    }
    try {
        // The path is a valid one, so the missing resolver is the only reason left for the error.
        readValue(table, garage, json{{"target", "Vazio"}}, nullptr);
        ADD_FAILURE() << "a reference was read without a resolver";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("cannot be read here"), std::string::npos);
    }
}

TEST_F(ReflectionTest, FieldPathsWalkRecordsArrayIndexesAndVectorElements) {
    fill(*garage);
    struct Good {
        const char* path;
        json value;
    };
    // A segment can be a field name, an index from 0 or a one-letter part of a vector, colour or
    // rotation: "spares.1.name" is the second wheel's name, "b". The rot values are taken from the
    // garage itself because fill() normalizes them.
    const Good good[] = {
        {"count", -42},
        {"axle.left.name", "esq"},
        {"axle.left.bolts.3", 4},
        {"axle.camber.1", 1.0f},
        {"spares.1.name", "b"},
        {"fixed.0", 1.5f},
        {"paint", json::array({0.1f, 0.2f, 0.3f, 0.4f})},
        {"paint.b", 0.3f},
        {"v2.y", 2.0f},
        {"v3.z", 5.0f},
        {"v4.w", 9.0f},
        {"rot.x", garage->rot.x},
        {"rot.w", garage->rot.w},
    };
    for (const Good& g : good) {
        // A FieldRef pairs a type description with the address of the value, so writeValue handles
        // a nested part just as it handles a whole component.
        FieldRef f = findFieldPath(*garage, g.path);
        EXPECT_EQ(writeValue(*f.type, f.ptr), g.value) << g.path;
    }

    // Writing through a path changes the component.
    FieldRef radius = findFieldPath(*garage, "spares.0.radius");
    // The pointer leads into the vector's own storage, so a path must be looked up again after
    // spares grows or is replaced.
    readValue(*radius.type, radius.ptr, 0.5f, nullptr);
    EXPECT_FLOAT_EQ(garage->spares[0].radius, 0.5f);
    FieldRef height = findFieldPath(*garage, "v3.y");
    readValue(*height.type, height.ptr, -1.0f, nullptr);
    EXPECT_EQ(garage->v3, Vec3(3, -1, 5));

    BigGarage* big = engine.createObject("big")->AddComponent<BigGarage>();
    EXPECT_EQ(writeValue(*findFieldPath(*big, "count").type, findFieldPath(*big, "count").ptr), 0) << "base fields";
    EXPECT_EQ(writeValue(*findFieldPath(*big, "bays").type, findFieldPath(*big, "bays").ptr), 2);
    // The base's fields come first, so "flag" from Garage leads and the field added by BigGarage
    // ends the list.
    auto fields = BigGarage::staticType().allFields();
    EXPECT_EQ(fields.front()->name, "flag");
    EXPECT_EQ(fields.back()->name, "bays");

    // Covers unknown names, empty segments, steps into plain numbers, letters the type lacks and
    // indexes past the end: fill() leaves two spares, so 2 is the first bad index. "v3.xy" shows
    // that only one letter is taken at a time.
    const char* bad[] = {"nope", "axle.nope", "spares.2.name", "spares.x", "spares.-1", "count.x", "", "axle.", "axle..left",
                         ".count", "axle.left.bolts.9", "v2.z", "paint.x", "v3.xy", "v3.x.y", "ratio.x"};
    for (const char* path : bad) EXPECT_THROW(findFieldPath(*garage, path), ContentError) << '"' << path << '"';
}

TEST_F(ReflectionTest, OperationsByNameWithEachArgumentKind) {
    struct Call {
        const char* name;
        std::vector<ArgKind> kinds;
        std::vector<Arg> args;
        std::function<void(Garage&)> check;
    };
    // SetRatio appears twice because a whole number, 2, must also be accepted where a float is
    // wanted.
    const Call calls[] = {
        {"Ping", {}, {}, [](Garage& g) { EXPECT_EQ(g.pings, 1); }},
        {"SetCount", {ArgKind::Int}, {Arg{7}}, [](Garage& g) { EXPECT_EQ(g.count, 7); }},
        {"SetRatio", {ArgKind::Float}, {Arg{0.25}}, [](Garage& g) { EXPECT_FLOAT_EQ(g.ratio, 0.25f); }},
        {"SetRatio", {ArgKind::Float}, {Arg{2}}, [](Garage& g) { EXPECT_FLOAT_EQ(g.ratio, 2.0f); }},
        {"SetFlag", {ArgKind::Bool}, {Arg{true}}, [](Garage& g) { EXPECT_TRUE(g.flag); }},
        {"SetTitle", {ArgKind::String}, {Arg{"Oficina"}}, [](Garage& g) { EXPECT_EQ(g.title, "Oficina"); }},
        {"Paint", {ArgKind::Color}, {Arg{json::array({1, 0, 0, 0.5})}}, [](Garage& g) { EXPECT_EQ(g.paint, Color(1, 0, 0, 0.5f)); }},
        {"Both", {ArgKind::Int, ArgKind::String}, {Arg{2}, Arg{"x"}}, [](Garage& g) { EXPECT_EQ(g.title, "x2"); }},
    };
    for (const Call& c : calls) {
        Garage* g = engine.createObject("g")->AddComponent<Garage>();
        const MethodDesc* m = g->type().findMethod(c.name);
        // Stops the test on a missing operation, since the next line dereferences the pointer.
        ASSERT_NE(m, nullptr) << c.name;
        EXPECT_EQ(m->args, c.kinds) << c.name;
        EXPECT_TRUE(g->CallMethod(c.name, c.args)) << c.name;
        c.check(*g);
    }

    // Object and component arguments: the calling widget, or a script target.
    EXPECT_EQ(garage->type().findMethod("Aim")->args, std::vector<ArgKind>{ArgKind::Object});
    EXPECT_EQ(garage->type().findMethod("Pair")->args, std::vector<ArgKind>{ArgKind::Component});
    EXPECT_EQ(&garage->type().findMethod("Pair")->argTarget(), &Garage::staticType());
    // The first member is the JSON value, left null here; the second carries the object.
    Arg aim{nullptr, plain};
    // The braces pass a pointer and a count, making a list of one argument without building a
    // vector.
    garage->CallMethod("Aim", {&aim, 1});
    EXPECT_EQ(garage->aimedAt, plain);
    Arg viaComponent{nullptr, &other->transform()};  // a component stands for its object
    garage->CallMethod("Aim", {&viaComponent, 1});
    EXPECT_EQ(garage->aimedAt, lift);
    Arg pair{nullptr, lift};  // an object stands for its component of the wanted type
    garage->CallMethod("Pair", {&pair, 1});
    EXPECT_EQ(garage->pairedWith, other);
    // pairedWith still holds the garage from the call before, so its change to null proves that
    // the operation ran again.
    Arg none{};
    garage->CallMethod("Pair", {&none, 1});
    EXPECT_TRUE(garage->paired);
    EXPECT_EQ(garage->pairedWith, nullptr) << "no object: the operation gets none";

    // A getter keeps its result.
    garage->count = 11;
    EXPECT_EQ(garage->type().findMethod("Count")->invokeResult(*garage, {}), 11);
}

// Refusal takes two forms: an unknown name returns false, while a known operation with unsuitable
// arguments throws ContentError.
TEST_F(ReflectionTest, BadCallsAreRefusedWithoutCallingTheOperation) {
    EXPECT_FALSE(garage->CallMethod("Nope"));
    EXPECT_FALSE(garage->CallMethod("count")) << "a field is not an operation";

    struct Bad {
        const char* name;
        std::vector<Arg> args;
    };
    // An object without a Garage is an error for Pair, unlike an argument with no object at all,
    // which arrives as null.
    const Bad bad[] = {
        {"SetCount", {}},                                 // missing argument
        {"SetCount", {Arg{"seven"}}},                     // wrong kind
        {"SetCount", {Arg{1e12}}},                        // out of range
        {"SetRatio", {Arg{"x"}}},                         //
        {"SetFlag", {Arg{"yes"}}},                        //
        {"SetTitle", {Arg{4}}},                           //
        {"Paint", {Arg{json::array({1, "red", 0})}}},     //
        {"Paint", {Arg{"red"}}},                          //
        {"Pair", {Arg{nullptr, plain}}},                  // an object without a Garage
        {"Both", {Arg{1}}},                               // one of two
    };
    for (const Bad& b : bad) {
        Garage* g = engine.createObject("g")->AddComponent<Garage>();
        // The title is set to something other than its empty default, so that even a call made
        // with an empty string would show.
        g->title = "unchanged";
        EXPECT_THROW(g->CallMethod(b.name, b.args), ContentError) << b.name;
        EXPECT_EQ(g->count, 0);
        EXPECT_EQ(g->title, "unchanged");
        EXPECT_FALSE(g->paired);
    }
}
