// random-session: prints the input texts of a long random session, one per line, the same on
// every machine for a seed (its own generator, no library distribution).
//
// Usage: random-session SEED SYSTEMS MIN_N MAX_N [SEPARATOR]
// Each system has a random count from MIN_N to MAX_N and a random kind of values; refused
// texts, blank ones and refused counts are mixed in.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// splitmix64.
class Random {
public:
    explicit Random(std::uint64_t seed)
        : state_(seed)
    { }
    std::uint64_t Next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
        return z ^ (z >> 31);
    }
    // lo..hi, both included.
    int Between(int lo, int hi)
    {
        return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    bool OneIn(int n) { return Next() % static_cast<std::uint64_t>(n) == 0; }

private:
    std::uint64_t state_;
};

std::string Digits(Random& random, int count)
{
    std::string digits;
    for (int i = 0; i < count; ++i)
        digits += static_cast<char>('0' + random.Between(0, 9));
    return digits;
}

enum class Kind {
    kSmallIntegers, // with zeros, so pivots are swapped
    kDecimals, // up to 13 significant digits
    kScientific, // magnitudes over the whole Real6 range and below it
    kNearlySingular, // each row close to a multiple of the first
    kHuge, // entries near the top of the range: the elimination may overflow
};

constexpr int kKinds = 5;

class Session {
public:
    Session(std::uint64_t seed, std::string separator)
        : random_(seed)
        , separator_(std::move(separator))
    { }

    void System(int min_n, int max_n)
    {
        MaybeRefusedCount();
        const int n = random_.Between(min_n, max_n);
        // A count written another way now and then: leading zeros, a sign, hexadecimal, blanks.
        switch (random_.Between(0, 7)) {
        case 0:
            Type("00" + std::to_string(n));
            break;
        case 1: {
            char hex[16];
            std::snprintf(hex, sizeof hex, "$%X", n);
            Type(hex);
            break;
        }
        case 2:
            Type(" +" + std::to_string(n) + " ");
            break;
        default:
            Type(std::to_string(n));
        }
        const auto kind = static_cast<Kind>(random_.Between(0, kKinds - 1));
        std::vector<std::string> first_row;
        for (int e = 1; e <= n; ++e) {
            for (int c = 1; c <= n + 1; ++c) {
                MaybeRefusedValue();
                std::string value = Value(kind);
                if (kind == Kind::kNearlySingular) {
                    // The first row again, changed in its fifth decimal here and there.
                    if (e == 1)
                        first_row.push_back(value);
                    else
                        value = first_row[c - 1] + (random_.OneIn(n + 1) ? "01" : "");
                }
                Type(value);
            }
        }
    }

private:
    void Type(const std::string& text) { std::printf("%s\n", text.c_str()); }

    void MaybeRefusedCount()
    {
        static const char* const refused[] = { "0", "101", "-3", "abc", "2.5", "1e1", "$65" };
        if (random_.OneIn(4))
            Type(refused[random_.Between(0, 6)]);
    }

    void MaybeRefusedValue()
    {
        if (!random_.OneIn(40))
            return;
        // Refused, or ignored (blanks), or the other separator.
        static const char* const refused[]
            = { "abc", "1e39", "--1", "e1", "   ", "", "1e5000", "inf", "0x10", "5 5" };
        const int pick = random_.Between(0, 10);
        if (pick == 10)
            Type("1" + std::string(separator_ == "." ? "," : ".") + "5");
        else
            Type(refused[pick]);
    }

    std::string Sign() { return random_.OneIn(3) ? "-" : ""; }

    std::string Decimal(int max_integer_digits, int max_fraction_digits)
    {
        // One draw per statement: the order of the operands of + is not fixed, and compilers
        // for different processors do choose differently.
        std::string text = Sign();
        text += std::to_string(random_.Between(0, 9));
        text += Digits(random_, random_.Between(0, max_integer_digits - 1));
        const int fraction = random_.Between(0, max_fraction_digits);
        if (fraction > 0)
            text += separator_ + Digits(random_, fraction);
        return text;
    }

    std::string Value(Kind kind)
    {
        switch (kind) {
        case Kind::kSmallIntegers:
            return random_.OneIn(4) ? "0" : std::to_string(random_.Between(-9, 9));
        case Kind::kDecimals:
            return Decimal(6, 7);
        case Kind::kScientific: {
            std::string text = Sign();
            text += Digits(random_, 1) + separator_;
            text += Digits(random_, random_.Between(0, 9));
            text += random_.OneIn(2) ? "e" : "E";
            return text + std::to_string(random_.Between(-42, 37));
        }
        case Kind::kNearlySingular: {
            std::string text = Sign();
            text += Digits(random_, 1) + separator_;
            return text + Digits(random_, 3);
        }
        case Kind::kHuge: {
            std::string text = Sign();
            text += std::to_string(random_.Between(1, 9)) + separator_;
            text += Digits(random_, 3);
            return text + "e" + std::to_string(random_.Between(30, 37));
        }
        }
        return "0";
    }

    Random random_;
    std::string separator_;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: random-session SEED SYSTEMS MIN_N MAX_N [SEPARATOR]\n");
        return 2;
    }
    Session session(std::strtoull(argv[1], nullptr, 10), argc > 5 ? argv[5] : ".");
    const int systems = std::atoi(argv[2]);
    const int min_n = std::atoi(argv[3]);
    const int max_n = std::atoi(argv[4]);
    for (int s = 0; s < systems; ++s)
        session.System(min_n, max_n);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
