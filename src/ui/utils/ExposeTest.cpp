/*
 * Exercises Expose, a wrapper that reaches fields, methods and constructors by name at run time,
 * on a few small reflected types. The suite registers those types once in the global registry, and
 * a test then starts from a new Hero and a wrapper made from it. Writes and calls go through the
 * wrapper and are mostly checked on the plain object, so a wrapper that worked on a copy would
 * fail. Further tests cover refused values, constructed objects and the operators.
 */
#include "ui/utils/Expose.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/reflect/FieldVisitor.h"
#include "platform/reflect/TypeBuilder.h"

namespace Brevanto::Utils {
namespace {

using Kind = Expose::Kind;
using Op = Expose::Operation;

// Declaration order matters: the tests read Silver as 1 and write 2 to get Gold.
enum class Tier { Bronze, Silver, Gold };

struct Inner {
    int x = 4;
    void VisitFields(Engine::Reflect::FieldVisitor& v) { v.Field("x", x); }
};

// Its legs and Walk are reached through a Hero wrapper, to show that inherited members are found.
struct Creature {
    virtual ~Creature() = default;
    int legs = 4;
    // Borrowed, not owned: a test points it at its own vector, and while it is null Walk records
    // nothing.
    std::vector<std::string>* calls = nullptr;
    void Walk() {
        if (calls != nullptr) calls->push_back("walk");
    }
    virtual void VisitFields(Engine::Reflect::FieldVisitor& v) { v.Field("legs", legs); }
    static void DeclareType(Engine::Reflect::TypeBuilder<Creature>& type) {
        type.Method("Walk", &Creature::Walk);
    }
};

// Carries one field for each shape of value under test: number, fraction, flag, text, enum, nested
// record, list and map. The defaults are the values the reading test expects, so change both
// together.
struct Hero : Creature {
    int level = 1;
    float speed = 2.5f;
    bool flying = false;
    std::string name = "Ada";
    Tier tier = Tier::Silver;
    Inner inner;
    std::vector<int> scores{10, 20, 30};
    std::map<std::string, int> bag{{"coins", 5}, {"gems", 2}};

    Hero() = default;
    explicit Hero(int startLevel) : level(startLevel) {}
    Hero(std::string heroName, int startLevel) : level(startLevel), name(std::move(heroName)) {}

    void LevelUp() { ++level; }
    void Add(int a, int b) { level += a + b; }
    // Overloads in registration order: the first that takes the arguments is called.
    void Rename(const std::string& text) { name = text; }
    // The "#" shows which Rename ran: 5 gives "#5", not "5".
    void RenameNumber(int number) { name = "#" + std::to_string(number); }
    void Boost(double factor) { speed = static_cast<float>(speed * factor); }

    void VisitFields(Engine::Reflect::FieldVisitor& v) override {
        Creature::VisitFields(v);
        v.Field("level", level);
        v.Field("speed", speed);
        v.Field("flying", flying);
        v.Field("name", name);
        v.Field("tier", tier);
        v.Field("inner", inner);
        v.Field("scores", scores);
        v.Field("bag", bag);
    }
    // The order of the two Rename entries decides which is tried first. Base ties Hero to
    // Creature, which the Is checks rely on. No constructor without arguments is listed, yet
    // type.New() is expected to work.
    static void DeclareType(Engine::Reflect::TypeBuilder<Hero>& type) {
        type.Base<Creature>()
            .Constructor<int>()
            .Constructor<std::string, int>()
            .Method("LevelUp", &Hero::LevelUp)
            .Method("Add", &Hero::Add)
            .Method("Rename", &Hero::Rename)
            .Method("Rename", &Hero::RenameNumber)
            .Method("Boost", &Hero::Boost);
    }
};

namespace Left {
// Shares its short name with the struct in Right, so that a lookup of "Twin" alone has two
// candidates.
struct Twin {};
}  // namespace Left
namespace Right {
struct Twin {};
}  // namespace Right

class ExposeTest : public ::testing::Test {
protected:
    // GoogleTest runs this once, before the first test of the suite. The dotted names given here
    // are the full names that the tests look up.
    static void SetUpTestSuite() {
        auto& registry = Engine::Reflect::Registry::Global();
        registry.Register<Creature>("Game.Test.Creature");
        registry.Register<Hero>("Game.Test.Hero");
        registry.Register<Left::Twin>("Left.Twin");
        registry.Register<Right::Twin>("Right.Twin");
    }
    Hero hero;
    // Must stay below hero: members are initialised in declaration order, and this one is built
    // from hero.
    Expose wrapped = Expose::FromObject(hero);
};

TEST_F(ExposeTest, TypesAreFoundByFullNameOrAnUnsharedShortName) {
    EXPECT_EQ(Expose::GetType("Game.Test.Hero")->ShortName(), "Hero");
    EXPECT_EQ(Expose::GetType("Hero")->FullName(), "Game.Test.Hero");
    // An assembly name after the comma does not stop the type from being found.
    EXPECT_EQ(Expose::GetType("Game.Test.Hero, GameLibrary")->ShortName(), "Hero");
    EXPECT_EQ(Expose::GetType("Left.Twin")->FullName(), "Left.Twin");
    // An unknown name answers null, while a shared short name throws.
    EXPECT_EQ(Expose::GetType("NoSuchType"), nullptr);
    // A try block rather than EXPECT_THROW, so that the message can be compared too; FAIL covers
    // the case where nothing is thrown.
    try {
        Expose::GetType("Twin");
        FAIL() << "a shared short name must not pick one of the types";
    } catch (const AmbiguousMatchError& e) {
        EXPECT_STREQ(e.what(), "Type 'Twin' is ambigous. Use full name or assembly qualified name.");
    }
    EXPECT_THROW(Expose::GetType(std::vector<const Engine::Reflect::TypeInfo*>{}), ExposeArgumentError);
    EXPECT_EQ(Expose::GetType(std::vector<std::string>{"Hero"})->ShortName(), "Hero");
    // The first type is the one asked about: a Hero is a Creature, but not the other way round.
    EXPECT_TRUE(Expose::Is(Expose::GetType("Hero"), Expose::GetType("Creature")));
    EXPECT_FALSE(Expose::Is(Expose::GetType("Creature"), Expose::GetType("Hero")));
}

TEST_F(ExposeTest, FieldsReadAndWriteThroughTheirWrappers) {
    EXPECT_EQ(wrapped.Type()->ShortName(), "Hero");
    EXPECT_EQ(wrapped["level"].As<int>(), 1);
    EXPECT_EQ(wrapped["legs"].As<int>(), 4);  // declared by the base
    EXPECT_FLOAT_EQ(wrapped["speed"].As<float>(), 2.5f);
    EXPECT_EQ(wrapped["name"].As<std::string>(), "Ada");
    EXPECT_EQ(wrapped["tier"].As<int>(), 1);
    EXPECT_EQ(wrapped["inner"]["x"].As<int>(), 4);
    // The std::size_t marks a position in a list, while text marks a field name or a map key.
    EXPECT_EQ(wrapped["scores"][std::size_t{2}].As<int>(), 30);
    EXPECT_EQ(wrapped["bag"]["gems"].As<int>(), 2);

    wrapped.Set("level", Expose(7));
    // A whole number is accepted for a float field, and 2 is accepted for the enum below.
    wrapped.Set("speed", Expose(4));
    wrapped.Set("flying", Expose(true));
    wrapped.Set("name", Expose("Bo"));
    wrapped.Set("tier", Expose(2));
    // The wrapper returned by wrapped["inner"] is a temporary, yet the write must arrive in hero,
    // so it has to refer to the field itself.
    wrapped["inner"].Set("x", Expose(9));
    wrapped["scores"].Set(std::size_t{0}, Expose(11));
    wrapped["bag"].Set("coins", Expose(6));
    EXPECT_EQ(hero.level, 7);
    EXPECT_FLOAT_EQ(hero.speed, 4.0f);
    EXPECT_TRUE(hero.flying);
    EXPECT_EQ(hero.name, "Bo");
    EXPECT_EQ(hero.tier, Tier::Gold);
    EXPECT_EQ(hero.inner.x, 9);
    EXPECT_EQ(hero.scores[0], 11);
    EXPECT_EQ(hero.bag["coins"], 6);

    std::vector<int> items;
    for (const Expose& item : wrapped["scores"].Items()) items.push_back(item.As<int>());
    // The 11 comes from the write at position 0 above. The map still has two entries, because
    // setting "coins" replaced a value and added no key.
    EXPECT_EQ(items, (std::vector<int>{11, 20, 30}));
    EXPECT_EQ(wrapped["bag"].Items().size(), 2u);
}

TEST_F(ExposeTest, BadMembersAndValuesAreClearErrorsAndChangeNothing) {
    struct Case {
        const char* member;
        Expose value;
    };
    // Text, a fraction and a number too large are refused for an int: 1 shifted left by 40 is
    // 1,099,511,627,776, above the 32-bit limit of 2,147,483,647. The shift starts from an int64_t
    // because shifting a 32-bit int that far is undefined. A number is no text, flag or record
    // either.
    const Case refused[] = {
        {"level", Expose("seven")}, {"level", Expose(2.5)}, {"level", Expose(int64_t{1} << 40)},
        {"name", Expose(3)},        {"flying", Expose(1)},  {"tier", Expose(int64_t{1} << 40)},
        {"inner", Expose(1)},       {"scores", Expose("x")}};
    for (const Case& c : refused) EXPECT_THROW(wrapped.Set(c.member, c.value), InvalidCastError) << c.member;
    // Still the defaults, so a refused write left nothing behind.
    EXPECT_EQ(hero.level, 1);
    EXPECT_EQ(hero.name, "Ada");
    EXPECT_EQ(hero.tier, Tier::Silver);
    try {
        wrapped.Set("mana", Expose(1));
        FAIL();
    } catch (const MissingMemberError& e) {
        EXPECT_STREQ(e.what(), "Member 'Hero.mana' not found.");
    }
    EXPECT_THROW(wrapped.Get("mana"), MissingMemberError);
    // There are three scores, so position 3 is one past the last. Asking a plain number for a
    // position is a missing member instead.
    EXPECT_THROW(wrapped["scores"][std::size_t{3}], ExposeArgumentError);
    EXPECT_THROW(wrapped["level"][std::size_t{0}], MissingMemberError);
    EXPECT_THROW(Expose::ToInt(Expose("a")), InvalidCastError);
    try {
        Expose::ToInt(Expose("a"));
    } catch (const InvalidCastError& e) {
        EXPECT_STREQ(e.what(), "a (String) can not cast to Int32.");
    }
}

TEST_F(ExposeTest, MethodsAreCalledByNameWithTheFirstOverloadThatTakesTheArguments) {
    std::vector<std::string> calls;
    hero.calls = &calls;
    wrapped.Call("LevelUp");
    wrapped.Call("Add", {Expose(2), Expose(3)});
    // Starts at 1, LevelUp makes it 2, and Add brings 2 + 3 more.
    EXPECT_EQ(hero.level, 7);
    wrapped.Call("Rename", {Expose("Cy")});
    EXPECT_EQ(hero.name, "Cy");
    wrapped.Call("Rename", {Expose(5)});  // the text overload does not take a number
    EXPECT_EQ(hero.name, "#5");
    wrapped.Call("Boost", {Expose(2)});  // a whole number where a double is wanted
    EXPECT_FLOAT_EQ(hero.speed, 5.0f);
    wrapped.Call("Walk");  // declared by the base
    EXPECT_EQ(calls, (std::vector<std::string>{"walk"}));
    // A wrong number of arguments, an unknown name and arguments that no overload takes all give
    // the same error type.
    EXPECT_THROW(wrapped.Call("Add", {Expose(1)}), MissingMemberError);
    EXPECT_THROW(wrapped.Call("Fly"), MissingMemberError);
    EXPECT_THROW(wrapped.Call("Rename", {Expose(true)}), MissingMemberError);
}

TEST_F(ExposeTest, NewMakesAnObjectThatLivesAsLongAsItsWrappers) {
    const Expose type = Expose::FromType(Expose::GetType("Hero"));
    // Declared outside the block so that it outlives made, the wrapper it is read from.
    Expose level;
    {
        const Expose made = type.New({Expose("Dee"), Expose(3)});
        EXPECT_EQ(made["name"].As<std::string>(), "Dee");
        level = made["level"];
        made.Call("LevelUp");
        // The constructor set 3 and LevelUp added one. The const on made covers the wrapper, not
        // the object behind it.
        EXPECT_EQ(made.As<Hero*>()->level, 4);
        EXPECT_EQ(made.As<Creature*>()->legs, 4);
    }
    EXPECT_EQ(level.As<int>(), 3);  // a copy of the value, read before the call
    EXPECT_EQ(type.New()["level"].As<int>(), 1);
    try {
        type.New({Expose(true)});
        FAIL();
    } catch (const MissingMemberError& e) {
        // The message lists the argument types, since a constructor is told apart only by them.
        EXPECT_STREQ(e.what(), "Member 'Game.Test.Hero..ctor(Boolean)' not found.");
    }
    EXPECT_EQ(Expose::FromType(nullptr).HasValue(), false);
    EXPECT_EQ(type.ToString(), "Game.Test.Hero");
    EXPECT_EQ(Expose().ToString(), "null");
}

TEST_F(ExposeTest, OperatorsCombineNumbersAndTextsAndFallBackToDecimals) {
    EXPECT_EQ((Expose(3) + Expose(4.5)).ToString(), "7.5");
    EXPECT_EQ((Expose(3) + Expose(4.5)).GetKind(), Kind::Decimal);
    EXPECT_EQ((Expose("a") + Expose(1)).ToString(), "a1");
    EXPECT_EQ((Expose(1) + Expose("a")).ToString(), "1a");
    EXPECT_EQ((Expose("a") + Expose()).ToString(), "a");
    // A flag does not add to a number: the answer is an empty wrapper, not an exception.
    EXPECT_FALSE((Expose(true) + Expose(1)).HasValue());
    EXPECT_EQ((Expose(10) - Expose(2.5)).ToString(), "7.5");
    EXPECT_FALSE((Expose("a") - Expose(1)).HasValue());

    EXPECT_TRUE(Expose(2) == Expose(2.0));
    EXPECT_TRUE(Expose("x") != Expose("y"));
    EXPECT_TRUE(Expose() == Expose());
    EXPECT_FALSE(Expose(0) == Expose());
    EXPECT_TRUE(Expose(3) > Expose(2.5));
    EXPECT_TRUE(Expose("a") < Expose("b"));
    EXPECT_TRUE(Expose() < Expose(1));
    EXPECT_TRUE(Expose(2) <= Expose(2));
    EXPECT_TRUE(wrapped == Expose::FromObject(hero));
    // 2 and 2.0 compare equal, so their hashes must match, or a hashed container would treat them
    // as different keys.
    EXPECT_EQ(Expose(2).GetHashCode(), Expose(2.0).GetHashCode());

    struct Case {
        Op op;
        Expose left, right;
        const char* answer;  // its text; "null" for none
    };
    // In bits 6 is 110 and 3 is 011, which gives 010, 111 and 101 for and, or and exclusive or.
    // Division keeps the fraction, and division by zero has no answer. Adding text has none here,
    // although the + operator joins it.
    const Case cases[] = {
        {Op::op_GreaterThanOrEqual, Expose(2), Expose(3), "False"},
        {Op::op_LessThanOrEqual, Expose(2), Expose(3), "True"},
        {Op::op_Equality, Expose(2), Expose(2.0), "True"},
        {Op::op_BitwiseAnd, Expose(6), Expose(3), "2"},
        {Op::op_BitwiseOr, Expose(6), Expose(3), "7"},
        {Op::op_ExclusiveOr, Expose(6), Expose(3), "5"},
        {Op::op_LeftShift, Expose(1), Expose(33), "2"},  // shift counts modulo 32
        {Op::op_RightShift, Expose(8), Expose(2), "2"},
        {Op::op_Multiply, Expose(1.5), Expose(4), "6"},
        {Op::op_Division, Expose(7), Expose(2), "3.5"},
        {Op::op_Division, Expose(7), Expose(0), "null"},
        {Op::op_Modulus, Expose(7), Expose(3), "1"},
        {Op::op_UnaryNegation, Expose(7), Expose(), "null"},
        {Op::op_Addition, Expose("a"), Expose(1), "null"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Expose::DoOperation(c.left, c.right, c.op).ToString(), c.answer)
            << Expose::OperationName(c.op);
}

}  // namespace
}  // namespace Brevanto::Utils
