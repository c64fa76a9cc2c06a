/*
 * Runs a text script against a live game session, one command per line. execute splits a line into
 * tokens, dispatch passes them to the handler named by the first word, and that handler either
 * returns a summary or throws. ExpectFailure and ScriptError become the outcomes Failed and Error
 * in execute, so handlers need no status codes. Handlers for scene, wait, frames and drag step the
 * session themselves, while those for tap, set or key step nothing, so a script follows them with
 * wait or frames when the game needs time to react. runScript feeds a stream through execute and
 * stops at the first line that does not pass.
 */
#include "app/ScriptRunner.h"

#include "app/AdsCommand.h"
#include "app/ObjectPrinter.h"
#include "app/TargetResolver.h"
#include "app/ValueCompare.h"
#include "engine/core/CallArg.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Value.h"
#include "engine/input/Input.h"
#include "engine/scene/ContentFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/PointerActions.h"
#include "packages/file_browser/FileBrowser.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <fstream>
#include <istream>
#include <limits>
#include <ostream>

namespace app {
namespace {

using eng::json;

// The count n includes the command word itself, so "wait SECONDS" asks for 2. Handlers call this
// before they index into the tokens.
void needCount(const std::vector<Token>& t, size_t n, const char* usage) {
    if (t.size() != n) throw ScriptError(std::string("expected: ") + usage);
}

// The isNumber check comes first so that the typed get below never meets a JSON value that is not
// a number, which would throw the library's own error instead of one that names the argument.
double number(const Token& t, const char* what) {
    if (!ScriptSyntax::isNumber(t)) throw ScriptError(std::string(what) + " must be a number, got " + ScriptSyntax::quote(t.text));
    return ScriptSyntax::parseValue(t).get<double>();
}

// JSON writes a whole double with a trailing ".0", which reads badly in messages: 60.0 dumps as
// "60.0" and comes out as "60", while 0.5 stays "0.5".
std::string shortNumber(double v) {
    std::string s = json(v).dump();
    if (s.size() > 2 && s.ends_with(".0")) s.resize(s.size() - 2);
    return s;
}

// A number the line may only give inside [lo, hi]: beyond it a frame count, a duration or a pointer
// position stops meaning anything (and would not fit the types that carry it).
double numberIn(const Token& t, const char* what, double lo, double hi) {
    // Both bounds are allowed values: with lo 0, "wait 0" passes and "wait -1" is refused.
    double v = number(t, what);
    if (v < lo || v > hi)
        throw ScriptError(std::string(what) + " must be from " + shortNumber(lo) + " to " + shortNumber(hi) + ", got " +
                          ScriptSyntax::quote(t.text));
    return v;
}

// A number the game takes as a float.
float floatNumber(const Token& t, const char* what) {
    // The lower bound is -max, because numeric_limits<float>::min() is the smallest positive
    // normal value and not the most negative one. Converting a double beyond the float range would
    // be undefined behaviour, so the check has to come before the cast.
    const double most = std::numeric_limits<float>::max();
    return static_cast<float>(numberIn(t, what, -most, most));
}

// A quoted token is kept as a JSON string and so fails the whole-number test: 12 is accepted, "12"
// in quotes is not. A value such as 2.5 parses as a floating-point number and is refused too,
// rather than cut to 2.
int integer(const Token& t, const char* what) {
    json v = t.quoted ? json(t.text) : ScriptSyntax::parseValue(t);
    if (!v.is_number_integer()) throw ScriptError(std::string(what) + " must be a whole number, got " + ScriptSyntax::quote(t.text));
    int64_t i = v.get<int64_t>();
    if (i < INT_MIN || i > INT_MAX) throw ScriptError(std::string(what) + " is out of range: " + ScriptSyntax::excerpt(t.text));
    return static_cast<int>(i);
}

// A quoted operator is refused even when its text matches, so "==" in quotes counts as text and
// not as a comparison.
CompareOp compareOp(const Token& t) {
    if (auto op = ValueCompare::parseOp(t.text); op && !t.quoted) return *op;
    throw ScriptError("unknown comparison " + ScriptSyntax::quote(t.text) + " (one of == != < <= > >= ~=)");
}

// A token as the value of a field or argument of this kind. Unquoted words read as text where text
// is wanted, so `set Obj.name Carro2` and `call X.SetNome 12` mean what they say.
json valueFor(eng::Kind kind, const Token& t) {
    if (kind == eng::Kind::String) return t.text;
    return ScriptSyntax::parseValue(t);
}

// These names only build the signatures shown in error messages. The switch has no default, which
// lets compilers that check enum switches point out a new ArgKind that has no name here.
const char* argKindName(eng::ArgKind k) {
    switch (k) {
        case eng::ArgKind::Int: return "int";
        case eng::ArgKind::Float: return "float";
        case eng::ArgKind::Bool: return "bool";
        case eng::ArgKind::String: return "string";
        case eng::ArgKind::Color: return "colour";
        case eng::ArgKind::Object: return "object";
        case eng::ArgKind::Component: return "component";
    }
    return "?";
}

// Gives the form used in argument errors, for example SetNome(string), or Op(int, float) for two
// arguments.
std::string signature(const eng::MethodDesc& m) {
    std::string s = m.name + "(";
    for (size_t i = 0; i < m.args.size(); ++i) s += (i ? ", " : "") + std::string(argKindName(m.args[i]));
    return s + ")";
}

// The stored value of a key, whatever its type; null when the key is absent. The store answers a
// read of the wrong type with the read's default, so two different defaults tell the type apart.
json storedPref(const eng::Prefs& p, const std::string& key) {
    // The reads below prove a type by agreeing with each other. With a stored int 7, both GetInt
    // calls give 7 and the first test succeeds. With a stored string they give their defaults 0
    // and 1, so the int test fails, the float test fails the same way, and the string test is
    // reached. Without the HasKey check an absent key would fail all three tests and be reported
    // as unreadable.
    if (!p.HasKey(key)) return nullptr;
    if (p.GetInt(key, 0) == p.GetInt(key, 1)) return p.GetInt(key);
    if (p.GetFloat(key, 0.0f) == p.GetFloat(key, 1.0f)) return p.GetFloat(key);
    if (p.GetString(key, "a") == p.GetString(key, "b")) return p.GetString(key);
    throw ScriptError("the stored value of " + ScriptSyntax::quote(key) + " cannot be read (see the log)");
}

// The match is exact and case matters: with on and off as the words, "On" is an error. The caller
// passes the two words, so the same helper serves on/off for toggles and down/up for buttons and
// keys.
bool onOff(const Token& t, const char* on, const char* off) {
    if (t.text == on) return true;
    if (t.text == off) return false;
    throw ScriptError(std::string("expected ") + on + " or " + off + ", got " + ScriptSyntax::quote(t.text));
}

}  // namespace

ScriptRunner::ScriptRunner(Session& session) : session_(session) {}

// The text is joined once, on the first call, and kept in a static string. The returned pointer
// refers to that string's buffer, so it stays valid after the call; a plain local string would
// leave it dangling.
const char* ScriptRunner::helpText() {
    static const std::string text = std::string(R"(Commands (one per line; # starts a comment):
  scene NAME                       load scene NAME and run frames until it is active
  wait SECONDS | frames N          run frames
  fps N                            frame rate from now on (default 60)
  tap TARGET                       press and release the pointer on an object
  slide TARGET VALUE               move a slider as a player would
  toggle TARGET on|off             switch a toggle as a player would
  drag TARGET DX DY SECONDS        drag the pointer on an object by DX, DY pixels
  axis NAME VALUE                  hold a virtual axis
  button NAME down|up              press or release a virtual button
  key NAME down|up                 press or release a keyboard key
  pick FILE                        pick a file in the open file-browser window
  call COMPONENT.Operation [ARG..] call an operation; ARG is a value or a TARGET
  set FIELD VALUE                  write a field
  expect FIELD OP VALUE            compare a field (== != < <= > >= ~=)
  expect call COMPONENT.Op [ARG..] OP VALUE   compare what an operation returns
  expect pref KEY OP VALUE         compare a stored preference
  expect nopref KEY                no preference is stored under KEY
  expect active|inactive TARGET    the object is (not) active in the hierarchy
  expect log TEXT                  a log line containing TEXT since the last expect log
  pref set KEY int|float|string VALUE   store a preference
  print TARGET|FIELD               show an object, a component or a field
  screenshot FILE.png              write what the window shows (window front end only)
  restart                          end the game and start again on the same preferences
)") + AdsCommand::kHelp + R"(  quit                             end the session
  help                             this list
TARGET: an object path ("Canvas/Menu/bntJogar"), a unique object name, or a component type name.
FIELD: a TARGET followed by dotted field names ("Carro.rodas.rodaSelecionada").
Values: 3, 0.5, true, false, "text", rgba(1,0,0,1).
)";
    return text.c_str();
}

// Turns one line into a Result and does not let exceptions derived from std::exception reach the
// caller. A line without tokens is marked blank, so that runScript neither counts nor echoes it.
ScriptRunner::Result ScriptRunner::execute(std::string_view line) {
    Result r;
    try {
        Tokens t = ScriptSyntax::tokenize(line);
        if (t.empty()) {
            r.blank = true;
            return r;
        }
        // quit is handled before dispatch because it has to set the outcome, and dispatch can only
        // return a summary. It still goes through needCount, so "quit now" is an error and does
        // not end the session.
        if (!t[0].quoted && t[0].text == "quit") {
            needCount(t, 1, "quit");
            r.outcome = Outcome::Quit;
            r.summary = "end of session";
            return r;
        }
        // The first matching handler below wins, so the one for std::exception must stay last.
        // Moved up, it would catch the more specific errors derived from it and report a plain
        // script mistake as the game having stopped.
        r.summary = dispatch(t);
    } catch (const ExpectFailure& f) {
        r.outcome = Outcome::Failed;
        r.detail = f.seen;
    } catch (const ScriptError& e) {
        r.outcome = Outcome::Error;
        r.detail = e.what();
    } catch (const eng::ContentError& e) {
        r.outcome = Outcome::Error;
        r.detail = e.what();
    } catch (const std::exception& e) {
        r.outcome = Outcome::Error;
        r.detail = std::string("the game stopped with an error: ") + e.what();
    }
    // The game's own messages may quote a value from the line whole.
    if (r.outcome == Outcome::Error) r.detail = ScriptSyntax::excerpt(r.detail, kMaxDetail);
    return r;
}

// Needs at least one token, which execute guarantees by returning early on a blank line. Command
// names match exactly, so "Wait" is unknown. A new command needs a branch here and an entry in
// helpText.
std::string ScriptRunner::dispatch(const Tokens& t) {
    if (t[0].quoted) throw ScriptError("a line starts with a command, not a string");
    const std::string& c = t[0].text;
    if (c == "scene") return doScene(t);
    if (c == "wait") return doWait(t);
    if (c == "frames") return doFrames(t);
    if (c == "fps") return doFps(t);
    if (c == "call") return doCall(t);
    if (c == "set") return doSet(t);
    if (c == "expect") return doExpect(t);
    if (c == "pref") return doPref(t);
    if (c == "print") return doPrint(t);
    if (c == "restart") return doRestart(t);
    if (c == "tap") return doTap(t);
    if (c == "slide") return doSlide(t);
    if (c == "toggle") return doToggle(t);
    if (c == "drag") return doDrag(t);
    if (c == "axis") return doAxis(t);
    if (c == "button") return doButton(t);
    if (c == "key") return doKey(t);
    if (c == "screenshot") return doScreenshot(t);
    if (c == "pick") return doPick(t);
    if (c == "ads") return AdsCommand::run(t);
    if (c == "help") return helpText();
    throw ScriptError("unknown command " + ScriptSyntax::quote(c) + " (try help)");
}

// Rounds up, so the frames cover at least the time asked for: 0.51 s at 60 fps is 30.6 and gives
// 31. The small subtraction stops a product that lands a hair above a whole number from costing an
// extra frame, and 0.5 s stays at 30.
int ScriptRunner::framesFor(double seconds) const {
    double frames = std::ceil(seconds * session_.fps() - 1e-6);
    // The limit is tested while the count is still a double, because casting a value too large for
    // int would be undefined.
    if (frames > kMaxFrames)
        throw ScriptError(shortNumber(seconds) + " s at " + shortNumber(session_.fps()) + " fps is " + shortNumber(frames) +
                          " frames, more than the " + std::to_string(kMaxFrames) + " one command may run");
    // Zero seconds gives ceil(-0.000001), which is negative zero; max turns that, and any negative
    // count, into 0 frames.
    return static_cast<int>(std::max(frames, 0.0));
}

std::string ScriptRunner::runFrames(int frames) {
    session_.step(frames);
    return std::to_string(frames) + (frames == 1 ? " frame" : " frames");
}

// ---------------------------------------------------------------- time and scenes

std::string ScriptRunner::doScene(const Tokens& t) {
    needCount(t, 2, "scene NAME");
    const std::string& name = t[1].text;
    auto file = eng::ContentFile::sceneFile(name);  // refuses names that leave the content folder
    // Checked before the load is requested, so a mistyped name fails at once instead of after
    // kSceneFrameLimit frames of waiting.
    if (!std::filesystem::exists(file)) throw ScriptError("no scene " + ScriptSyntax::quote(name) + " (" + file.string() + " is missing)");
    // Marks where the log stood before the load, so that the search after a timeout does not blame
    // the scene for an older error.
    const size_t linesBefore = log_.lines().size();
    eng::SceneManager::LoadScene(name);
    // The load runs at the start of the next frame, so at least one frame runs even when the scene
    // is already the active one (it is then loaded anew).
    for (int i = 1; i <= kSceneFrameLimit; ++i) {
        session_.step();
        if (eng::SceneManager::ActiveSceneName() == name)
            return "active after " + std::to_string(i) + (i == 1 ? " frame" : " frames");
    }
    // Only the first error logged since the request is quoted, because the loop ends as soon as
    // why is filled. With no such error, why stays empty and the message ends at the active scene.
    std::string why;
    const auto& lines = log_.lines();
    for (size_t i = linesBefore; i < lines.size() && why.empty(); ++i)
        if (lines[i].level == eng::log::Level::Error) why = "; the log says: " + lines[i].text;
    throw ScriptError("scene " + ScriptSyntax::quote(name) + " is not active after " + std::to_string(kSceneFrameLimit) +
                      " frames (active: " + ScriptSyntax::quote(eng::SceneManager::ActiveSceneName()) + ")" + why);
}

std::string ScriptRunner::doWait(const Tokens& t) {
    needCount(t, 2, "wait SECONDS");
    double s = numberIn(t[1], "SECONDS", 0, kMaxSeconds);
    return runFrames(framesFor(s));
}

std::string ScriptRunner::doFrames(const Tokens& t) {
    needCount(t, 2, "frames N");
    // Negative counts and counts above kMaxFrames are refused, but 0 is allowed: it steps nothing
    // and reports "0 frames".
    int n = integer(t[1], "N");
    if (n < 0) throw ScriptError("cannot run a negative number of frames");
    if (n > kMaxFrames) throw ScriptError("N must be at most " + std::to_string(kMaxFrames) + ", got " + ScriptSyntax::quote(t[1].text));
    return runFrames(n);
}

std::string ScriptRunner::doFps(const Tokens& t) {
    needCount(t, 2, "fps N");
    double fps = numberIn(t[1], "the frame rate", kMinFps, kMaxFps);
    // The new rate also changes later commands, since framesFor reads it: after "fps 30", "wait 1"
    // runs 30 frames instead of 60.
    session_.setFps(fps);
    return "frames of " + ValueCompare::show(json(1.0 / fps)) + " s";
}

std::string ScriptRunner::doRestart(const Tokens& t) {
    needCount(t, 1, "restart");
    // Rethrown as a ScriptError so that execute shows the message as it is, without the prefix it
    // puts before errors raised by the game.
    try {
        session_.restart();
    } catch (const SessionError& e) {
        throw ScriptError(e.what());
    }
    return "started again at " + ScriptSyntax::quote(eng::SceneManager::ActiveSceneName());
}

// ---------------------------------------------------------------- operations and fields

json ScriptRunner::invoke(const Token& what, const Tokens& t, size_t from, size_t to) {
    if (what.quoted) throw ScriptError("expected COMPONENT.Operation, got a string");
    // Splits at the last dot, since the component part may hold dots of its own: "A.B.Run" gives
    // the component "A.B" and the operation "Run". A missing, leading or trailing dot would leave
    // one side empty and is refused.
    size_t dot = what.text.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == what.text.size())
        throw ScriptError("expected COMPONENT.Operation, got " + ScriptSyntax::quote(what.text));
    std::string op = what.text.substr(dot + 1);
    TargetResolver targets(session_.engine());
    eng::Component& c = targets.componentWithOperation(std::string_view(what.text).substr(0, dot), op);
    // The pointer is dereferenced unchecked: this relies on componentWithOperation returning only
    // a component whose type has the operation.
    const eng::MethodDesc& m = *c.type().findMethod(op);
    // The arguments are the tokens from up to but not including to. The subtraction is unsigned,
    // so callers must ensure to is not below from. doCall does so by asking for 2 tokens and
    // doExpectCall by asking for 5.
    size_t given = to - from;
    if (given != m.args.size())
        throw ScriptError(c.type().name + "." + signature(m) + " takes " + std::to_string(m.args.size()) +
                          " argument(s), got " + std::to_string(given));
    std::vector<eng::Arg> args(given);
    for (size_t i = 0; i < given; ++i) {
        const Token& a = t[from + i];
        eng::ArgKind kind = m.args[i];
        if (kind == eng::ArgKind::Object || kind == eng::ArgKind::Component) {
            Target target = targets.target(a.text);
            // A target that names a component is passed as that component, otherwise as its game
            // object. The cast gives both branches the common base type the conditional needs.
            args[i].object = target.component ? static_cast<eng::Object*>(target.component) : target.object;
            if (kind == eng::ArgKind::Component && m.argTarget) {
                const eng::TypeInfo& want = m.argTarget();
                // A named component also fits when another component on the same object has the
                // wanted type. Checking here gives an error with the object's path before the
                // operation is invoked.
                bool fits = target.component ? target.component->type().isA(want) || target.object->GetComponent(want)
                                             : target.object->GetComponent(want) != nullptr;
                if (!fits) throw ScriptError(ScriptSyntax::quote(target.object->path()) + " has no " + want.name + " for " + m.name);
            }
        } else if (kind == eng::ArgKind::String) {
            // Takes the text unparsed, so 12 reaches a string argument as "12" and not as a
            // number.
            args[i].value = a.text;
        } else {
            args[i].value = ScriptSyntax::parseValue(a);
        }
    }
    // Argument values are converted inside the call, so a value of the wrong type can surface here
    // as a ContentError. The signature is added to show what the operation expects.
    try {
        return m.invokeResult(c, args);
    } catch (const eng::ContentError& e) {
        throw ScriptError(c.type().name + "." + signature(m) + ": " + e.what());
    }
}

std::string ScriptRunner::doCall(const Tokens& t) {
    if (t.size() < 2) throw ScriptError("expected: call COMPONENT.Operation [ARG ...]");
    json r = invoke(t[1], t, 2, t.size());
    // An operation that returns nothing and one that returns null both read as "done".
    return r.is_null() ? "done" : "returned " + ValueCompare::show(r);
}

std::string ScriptRunner::doSet(const Tokens& t) {
    needCount(t, 3, "set FIELD VALUE");
    TargetResolver targets(session_.engine());
    FieldTarget f = targets.field(t[1].text);
    json v = valueFor(f.field.type->kind, t[2]);
    // The engine's display state has no component: its path names it whole.
    const std::string shown = f.component ? f.component->type().name + "." + f.path : f.path;
    try {
        eng::readValue(*f.field.type, f.field.ptr, v, &targets);
    } catch (const eng::ContentError& e) {
        throw ScriptError(shown + ": " + e.what());
    }
    // enabledFlag is set when the field is a component's enabled state. The value just read is
    // then applied through setEnabled, so the component itself handles the change. Such a field
    // always needs a component, as f.component is not checked here.
    if (f.enabledFlag) f.component->setEnabled(*f.enabledFlag);
    // The value is read back from the field, so the reply shows what was stored and not what the
    // line asked for.
    return shown + " = " + ValueCompare::show(eng::writeValue(*f.field.type, f.field.ptr));
}

// ---------------------------------------------------------------- expectations

std::string ScriptRunner::doExpect(const Tokens& t) {
    if (t.size() < 2) throw ScriptError("expected: expect FIELD OP VALUE (or pref, nopref, active, inactive, log, call)");
    const Token& w = t[1];
    // Only unquoted words select a special form. A quoted "pref" or "log" falls through to
    // doExpectField and is looked up as a field name.
    if (!w.quoted) {
        if (w.text == "pref") return doExpectPref(t);
        if (w.text == "nopref") return doExpectNoPref(t);
        if (w.text == "active") return doExpectActive(t, true);
        if (w.text == "inactive") return doExpectActive(t, false);
        if (w.text == "log") return doExpectLog(t);
        if (w.text == "call") return doExpectCall(t);
    }
    return doExpectField(t);
}

std::string ScriptRunner::doExpectField(const Tokens& t) {
    needCount(t, 4, "expect FIELD OP VALUE");
    // The operator is parsed before the field is looked up, so a bad one is reported as such even
    // when the field is wrong too.
    CompareOp op = compareOp(t[2]);
    TargetResolver targets(session_.engine());
    FieldTarget f = targets.field(t[1].text);
    const eng::TypeDesc& type = *f.field.type;
    json seen = eng::writeValue(type, f.field.ptr);
    json expected = valueFor(type.kind, t[3]);
    // An enum is normally compared in its written form. When the script gives a number, the
    // numeric value from enumGet replaces it, so both sides have the same type.
    if (type.kind == eng::Kind::Enum && expected.is_number()) seen = type.enumGet(f.field.ptr);
    // A reference is written as its object's path; the script may name the object any way a TARGET can.
    bool reference = type.kind == eng::Kind::ObjectRef || type.kind == eng::Kind::ComponentRef;
    // For example, a unique name Btn becomes its full path Canvas/Menu/Btn, which then equals the
    // path written for the reference. Without this step only the full path would match.
    if (reference && expected.is_string()) {
        try {
            expected = targets.target(expected.get<std::string>()).object->path();
        } catch (const ScriptError&) {
            // Names no object now: compare the text as written.
        }
    }
    if (!ValueCompare::compare(seen, op, expected)) throw ExpectFailure{ValueCompare::show(seen)};
    return "ok (" + ValueCompare::show(seen) + ")";
}

std::string ScriptRunner::doExpectCall(const Tokens& t) {
    if (t.size() < 5) throw ScriptError("expected: expect call COMPONENT.Operation [ARG ...] OP VALUE");
    // The operator and the value are taken from the end, because the number of arguments varies:
    // "expect call X.Get == 3" has 5 tokens, so the range 3 to 3 holds no arguments. The operator
    // is parsed before invoke, so a mistyped one does not run an operation that may change the
    // game.
    CompareOp op = compareOp(t[t.size() - 2]);
    json seen = invoke(t[2], t, 3, t.size() - 2);
    // The type of the result decides how the last token is read. A returned string is compared
    // with the raw text, so 12 matches "12"; otherwise the token is parsed as a value.
    json expected = seen.is_string() ? json(t.back().text) : ScriptSyntax::parseValue(t.back());
    if (!ValueCompare::compare(seen, op, expected)) throw ExpectFailure{ValueCompare::show(seen)};
    return "ok (" + ValueCompare::show(seen) + ")";
}

std::string ScriptRunner::doExpectPref(const Tokens& t) {
    needCount(t, 5, "expect pref KEY OP VALUE");
    CompareOp op = compareOp(t[3]);
    json seen = storedPref(session_.store(), t[2].text);
    // An absent key is a failed expectation and not a script error, whatever the operator, so even
    // "!=" fails on it.
    if (seen.is_null()) throw ExpectFailure{"no value stored under " + ScriptSyntax::quote(t[2].text)};
    json expected = seen.is_string() ? json(t[4].text) : ScriptSyntax::parseValue(t[4]);
    if (!ValueCompare::compare(seen, op, expected)) throw ExpectFailure{ValueCompare::show(seen)};
    return "ok (" + ValueCompare::show(seen) + ")";
}

std::string ScriptRunner::doExpectNoPref(const Tokens& t) {
    needCount(t, 3, "expect nopref KEY");
    if (session_.store().HasKey(t[2].text)) {
        json seen;
        // The key exists, so the expectation has failed already. The ScriptError for an unreadable
        // value is caught to keep the outcome Failed instead of Error.
        try {
            seen = storedPref(session_.store(), t[2].text);
        } catch (const ScriptError&) {
            seen = "an unreadable value";
        }
        throw ExpectFailure{"stored " + ValueCompare::show(seen)};
    }
    return "ok (absent)";
}

std::string ScriptRunner::doExpectActive(const Tokens& t, bool wantActive) {
    needCount(t, 3, wantActive ? "expect active TARGET" : "expect inactive TARGET");
    TargetResolver targets(session_.engine());
    Target target = targets.target(t[2].text);
    bool active = target.object->activeInHierarchy();
    std::string seen = ScriptSyntax::quote(target.object->path()) + (active ? " is active" : " is inactive");
    // Tells the two causes apart: the object's own switch is on, yet it is inactive in the
    // hierarchy, so the cause lies higher up.
    if (!active && target.object->activeSelf()) seen += " (a parent is inactive)";
    if (active != wantActive) throw ExpectFailure{seen};
    return "ok";
}

std::string ScriptRunner::doExpectLog(const Tokens& t) {
    if (t.size() < 3) throw ScriptError("expected: expect log TEXT");
    std::string text;
    // Unquoted words are joined by single spaces, so "expect log a   b" looks for "a b". Text in
    // which the exact spacing matters has to be quoted.
    for (size_t i = 2; i < t.size(); ++i) text += (i > 2 ? " " : "") + t[i].text;
    bool found = log_.contains(text);
    // The lines are copied before the log is cleared, since the failure message still needs them.
    // Clearing happens on success and on failure, so a line seen by one expect log cannot satisfy
    // the next.
    std::vector<eng::log::Line> lines = log_.lines();
    log_.clear();
    if (found) return "ok";
    std::string seen = std::to_string(lines.size()) + " log line(s) since the last expect log";
    size_t first = lines.size() > 5 ? lines.size() - 5 : 0;
    for (size_t i = first; i < lines.size(); ++i) seen += "\n      | " + lines[i].text;
    throw ExpectFailure{seen};
}

// ---------------------------------------------------------------- preferences and printing

std::string ScriptRunner::doPref(const Tokens& t) {
    if (t.size() < 2 || t[1].text != "set") throw ScriptError("expected: pref set KEY int|float|string VALUE");
    needCount(t, 5, "pref set KEY int|float|string VALUE");
    const std::string& key = t[2].text;
    const std::string& type = t[3].text;
    eng::Prefs& store = session_.store();
    if (type == "int") {
        store.SetInt(key, integer(t[4], "VALUE"));
    } else if (type == "float") {
        store.SetFloat(key, floatNumber(t[4], "VALUE"));
    } else if (type == "string") {
        store.SetString(key, t[4].text);
    } else {
        throw ScriptError("pref type must be int, float or string, got " + ScriptSyntax::quote(type));
    }
    // Reads the value back through storedPref, so the reply also confirms the type under which the
    // store now holds it.
    return ScriptSyntax::quote(key) + " = " + ValueCompare::show(storedPref(store, key));
}

std::string ScriptRunner::doPrint(const Tokens& t) {
    needCount(t, 2, "print TARGET|FIELD");
    TargetResolver targets(session_.engine());
    const std::string& what = t[1].text;
    auto printTarget = [&](const Target& target) {
        if (!target.component) return ObjectPrinter::object(*target.object).dump(2);
        // An ordered JSON object keeps insertion order, so the object's path is printed ahead of
        // the component's own entries.
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        j["object"] = target.object->path();
        j.update(ObjectPrinter::component(*target.component));
        return j.dump(2);
    };
    size_t slash = what.rfind('/');
    // Only a dot after the last slash can start a field name. "Canvas/Menu.v2/Btn" is read as a
    // target, while "Canvas/Menu/Btn.text" is tried as a field first.
    bool mayBeField = what.find('.', slash == std::string::npos ? 0 : slash) != std::string::npos;
    if (!mayBeField) return printTarget(targets.target(what));
    try {
        FieldTarget f = targets.field(what);
        return ValueCompare::tidy(eng::writeValue(*f.field.type, f.field.ptr)).dump(2);
    } catch (const ScriptError&) {
        // An object whose name holds a dot, or "Object.Type".
        for (auto read : {&TargetResolver::target, &TargetResolver::componentOfObject}) {
            try {
                return printTarget((targets.*read)(what));
            } catch (const ScriptError&) {
            }
        }
        // When both fallbacks fail too, this rethrows the error from the field lookup. The inner
        // handlers have finished by then, so that is again the exception being handled.
        throw;
    }
}

// ---------------------------------------------------------------- player input

std::string ScriptRunner::doTap(const Tokens& t) {
    needCount(t, 2, "tap TARGET");
    eng::GameObject& go = *TargetResolver(session_.engine()).target(t[1].text).object;
    if (auto r = eng::ui::tap(go); !r) throw ScriptError("cannot tap " + ScriptSyntax::quote(go.path()) + ": " + r.reason);
    return "tapped " + go.path();
}

std::string ScriptRunner::doSlide(const Tokens& t) {
    needCount(t, 3, "slide TARGET VALUE");
    eng::GameObject& go = *TargetResolver(session_.engine()).target(t[1].text).object;
    // The value is checked before the slider is touched, so a line with a bad number changes
    // nothing.
    float v = floatNumber(t[2], "VALUE");
    if (auto r = eng::ui::slide(go, v); !r) throw ScriptError("cannot slide " + ScriptSyntax::quote(go.path()) + ": " + r.reason);
    return "slid " + go.path() + " to " + ValueCompare::show(json(v));
}

std::string ScriptRunner::doToggle(const Tokens& t) {
    needCount(t, 3, "toggle TARGET on|off");
    eng::GameObject& go = *TargetResolver(session_.engine()).target(t[1].text).object;
    bool on = onOff(t[2], "on", "off");
    if (auto r = eng::ui::setToggle(go, on); !r)
        throw ScriptError("cannot toggle " + ScriptSyntax::quote(go.path()) + ": " + r.reason);
    return "toggled " + go.path() + (on ? " on" : " off");
}

std::string ScriptRunner::doDrag(const Tokens& t) {
    needCount(t, 5, "drag TARGET DX DY SECONDS");
    eng::GameObject& go = *TargetResolver(session_.engine()).target(t[1].text).object;
    float dx = static_cast<float>(numberIn(t[2], "DX", -kMaxPixels, kMaxPixels));
    float dy = static_cast<float>(numberIn(t[3], "DY", -kMaxPixels, kMaxPixels));
    double seconds = numberIn(t[4], "SECONDS", 0, kMaxSeconds);
    // The duration is converted before the drag starts, so one that is too long is refused before
    // the pointer moves. The ten spare frames leave room for pressing and letting go: 1 s at 60
    // fps may take up to 70 frames, after which the loop gives up instead of hanging.
    const int limit = framesFor(seconds) + 10;
    if (auto r = eng::ui::drag(go, dx, dy, static_cast<float>(seconds)); !r)
        throw ScriptError("cannot drag " + ScriptSyntax::quote(go.path()) + ": " + r.reason);
    // The drag moves the pointer over the frames of its duration; run them until it lets go.
    int frames = 0;
    while (eng::ui::dragRunning() && frames < limit) {
        session_.step();
        ++frames;
    }
    if (eng::ui::dragRunning()) throw ScriptError("the drag on " + ScriptSyntax::quote(go.path()) + " did not end after " + std::to_string(frames) + " frames");
    return "dragged " + go.path() + " over " + std::to_string(frames) + (frames == 1 ? " frame" : " frames");
}

std::string ScriptRunner::doAxis(const Tokens& t) {
    needCount(t, 3, "axis NAME VALUE");
    float v = floatNumber(t[2], "VALUE");
    eng::Input::setAxis(t[1].text, v);
    return "axis " + ScriptSyntax::quote(t[1].text) + " at " + ValueCompare::show(json(v));
}

std::string ScriptRunner::doButton(const Tokens& t) {
    needCount(t, 3, "button NAME down|up");
    bool down = onOff(t[2], "down", "up");
    eng::Input::setButton(t[1].text, down);
    return "button " + ScriptSyntax::quote(t[1].text) + (down ? " held" : " released");
}

std::string ScriptRunner::doKey(const Tokens& t) {
    needCount(t, 3, "key NAME down|up");
    bool down = onOff(t[2], "down", "up");
    // setKey returns false for a name it does not know, which becomes an error here, so that a
    // misspelt key does not pass unnoticed.
    if (!eng::Input::setKey(t[1].text, down))
        throw ScriptError("unknown key " + ScriptSyntax::quote(t[1].text) + " (letters, digits, \"space\", \"left shift\", \"up\", ...)");
    return "key " + ScriptSyntax::quote(t[1].text) + (down ? " held" : " released");
}

std::string ScriptRunner::doScreenshot(const Tokens& t) {
    needCount(t, 2, "screenshot FILE.png");
    std::filesystem::path file = t[1].text;
    std::string ext = file.extension().string();
    // Lower-cases the extension so that "Shot.PNG" is accepted. The cast to unsigned char is
    // needed because tolower is undefined for negative char values, which bytes outside ASCII can
    // be.
    for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (ext != ".png") throw ScriptError("the picture's file name must end in .png, got " + ScriptSyntax::quote(t[1].text));
    // screenshot_ is a callback that may be unset. Calling it while empty would throw, so the
    // script gets a clear error instead.
    if (!screenshot_) throw ScriptError("screenshot needs the window (run with --front window)");
    return screenshot_(file);
}

// ---------------------------------------------------------------- whole scripts

int ScriptRunner::runScript(std::istream& in, const std::string& fileName, std::ostream& out, std::ostream& err) {
    // lineNo counts blank and comment lines too, so it matches what an editor shows, while
    // commands counts only the lines that did something.
    std::string line;
    int lineNo = 0, commands = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // getline removes only the newline, so a script with Windows line ends would otherwise
        // keep a carriage return at the end of its last token.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Editors may start a UTF-8 file with a byte-order mark.
        if (lineNo == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
        Result r = execute(line);
        if (r.blank) continue;
        ++commands;
        std::string shown = line;
        // The echo is rebuilt from the tokens, which evens out the spacing. A line that cannot be
        // split, the likely reason for its error, is echoed as written.
        try {
            shown = ScriptSyntax::join(ScriptSyntax::tokenize(line));
        } catch (const ScriptError&) {
        }
        std::string where = fileName + ":" + std::to_string(lineNo);
        switch (r.outcome) {
            case Outcome::Ok:
                // A summary of several lines, such as that of print or help, starts on its own
                // line below the command, so its indentation stays aligned.
                if (r.summary.find('\n') != std::string::npos) out << "[" << lineNo << "] " << shown << "\n" << r.summary << "\n";
                else out << "[" << lineNo << "] " << shown << " -> " << r.summary << "\n";
                break;
            case Outcome::Quit:
                out << "[" << lineNo << "] " << shown << " -> " << r.summary << "\n";
                out << fileName << ": " << commands << " command(s), all passed\n";
                return 0;
            case Outcome::Failed:
                out << "[" << lineNo << "] " << ScriptSyntax::excerpt(shown) << " -> FAILED\n";
                err << where << ": expect failed: " << ScriptSyntax::excerpt(line) << "\n    seen: " << r.detail << "\n";
                return 1;
            case Outcome::Error:
                out << "[" << lineNo << "] " << ScriptSyntax::excerpt(shown) << " -> ERROR\n";
                err << where << ": error: " << r.detail << "\n    in: " << ScriptSyntax::excerpt(line) << "\n";
                return 1;
        }
    }
    // Reached when the input ends without a quit. A script with no commands also counts as passed
    // and reports 0.
    out << fileName << ": " << commands << " command(s), all passed\n";
    return 0;
}

// A file that cannot be opened gives the same code 1 as a failing script, so callers need only
// test for zero.
int ScriptRunner::runFile(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    std::ifstream in(file);
    if (!in) {
        err << file.string() << ": cannot read the script\n";
        return 1;
    }
    return runScript(in, file.string(), out, err);
}

// ---------------------------------------------------------------- file browser

std::string ScriptRunner::doPick(const Tokens& t) {
    needCount(t, 2, "pick FILE");
    auto* browser = eng::FindObjectOfType<pkg::FileBrowser>();
    if (!browser) throw ScriptError("no file-browser window is open");
    std::error_code ec;
    // A relative name is taken from the process's working directory and not from the folder the
    // browser shows. The overload with an error code reports a failure through ec, and in that
    // case Pick is not called.
    const std::filesystem::path file = std::filesystem::absolute(t[1].text, ec);
    std::string why;
    if (ec || !browser->Pick(file, why)) throw ScriptError("cannot pick " + ScriptSyntax::quote(t[1].text) + ": " + why);
    return "picked " + file.string();
}

}  // namespace app
