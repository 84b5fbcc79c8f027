#include "entry/evaluator.h"

#include "entry/numberformat.h"
#include "terrors.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace tremola {

namespace {

const char *const BlankEntry = "entry cannot be blank";
const char *const UnmatchedParentheses = "() (parentheses) do not match";
const char *const InvalidExpression = "invalid expression";
const char *const InvalidCharacters = "invalid character(s) in expression";
const char *const InvalidHex = "invalid use of $ (hex function)";
const char *const FactorialOfFraction = "! (factoral) applicable to integers only";

const char *const DivisionByZero = "Division by zero";
const char *const Overflow = "Floating point overflow";
const char *const InvalidOperation = "Invalid floating point operation";
const char *const IntegerOverflow = "Integer overflow";

// 1754! is the largest factorial an extended float holds; 1755! overflows.
constexpr long double LargestFactorialArgument = 1754;

// The operators besides subtraction; a minus is an operator or a sign depending on what precedes.
const QStringView OperatorCharacters = u"^*/%+=|&";
const QStringView CharactersBeforeSign = u"%&*+/=E^e|-";

[[noreturn]] void entryError(const char *reason)
{
    throw EAssignError(QStringLiteral("Entry could not be evaluated:\r") + QLatin1String(reason));
}

[[noreturn]] void arithError(const char *message)
{
    throw EArithError(QString::fromLatin1(message));
}

long double checked(long double value)
{
    if (std::isnan(value))
        arithError(InvalidOperation);
    if (std::isinf(value))
        arithError(Overflow);
    return value;
}

long double reciprocal(long double value)
{
    if (value == 0)
        arithError(DivisionByZero);
    return 1 / value;
}

long double logarithmArgument(long double value)
{
    if (value == 0)
        arithError(DivisionByZero);
    if (value < 0)
        arithError(InvalidOperation);
    return value;
}

bool fitsInt64(long double value)
{
    return value >= -9223372036854775808.0L && value < 9223372036854775808.0L;
}

long double inInt32Range(long double value)
{
    if (value < -2147483648.0L || value > 2147483647.0L)
        arithError(IntegerOverflow);
    return value;
}

struct Function
{
    QLatin1String name;
    long double (*apply)(long double);
};

// Angles in radians. Results outside the domain come back as NaN and are reported by checked().
const std::array<Function, 25> Functions = {{
    {QLatin1String("arctanh"),
     [](long double x) {
         if (x == 1 || x == -1)
             arithError(DivisionByZero);
         return std::atanh(x);
     }},
    {QLatin1String("arcsinh"),
     [](long double x) {
         return std::asinh(x);
     }},
    {QLatin1String("arccosh"),
     [](long double x) {
         return std::acosh(x);
     }},
    {QLatin1String("arctan"),
     [](long double x) {
         return std::atan(x);
     }},
    {QLatin1String("arcsin"),
     [](long double x) {
         return std::asin(x);
     }},
    {QLatin1String("arccos"),
     [](long double x) {
         return std::acos(x);
     }},
    {QLatin1String("cotan"),
     [](long double x) {
         return reciprocal(std::tan(x));
     }},
    {QLatin1String("cosec"),
     [](long double x) {
         return reciprocal(std::sin(x));
     }},
    {QLatin1String("csc"),
     [](long double x) {
         return reciprocal(std::sin(x));
     }},
    {QLatin1String("sec"),
     [](long double x) {
         return reciprocal(std::cos(x));
     }},
    {QLatin1String("sinh"),
     [](long double x) {
         return std::sinh(x);
     }},
    {QLatin1String("cosh"),
     [](long double x) {
         return std::cosh(x);
     }},
    {QLatin1String("tanh"),
     [](long double x) {
         return std::tanh(x);
     }},
    {QLatin1String("sin"),
     [](long double x) {
         return std::sin(x);
     }},
    {QLatin1String("cos"),
     [](long double x) {
         return std::cos(x);
     }},
    {QLatin1String("tan"),
     [](long double x) {
         return std::tan(x);
     }},
    {QLatin1String("abs"),
     [](long double x) {
         return std::fabs(x);
     }},
    {QLatin1String("frac"),
     [](long double x) {
         return x - std::trunc(x);
     }},
    {QLatin1String("int"),
     [](long double x) {
         return std::trunc(x);
     }},
    {QLatin1String("ln"),
     [](long double x) {
         return std::log(logarithmArgument(x));
     }},
    {QLatin1String("log"),
     [](long double x) {
         return std::log10(logarithmArgument(x));
     }},
    {QLatin1String("sqrt"),
     [](long double x) {
         if (x < 0)
             arithError(InvalidOperation);
         return std::sqrt(x);
     }},
    // Ties go to the even neighbour under the default rounding mode.
    {QLatin1String("round"),
     [](long double x) {
         const long double rounded = std::nearbyint(x);
         if (!fitsInt64(rounded))
             arithError(IntegerOverflow);
         return rounded;
     }},
    {QLatin1String("ceil"),
     [](long double x) {
         return inInt32Range(std::ceil(x));
     }},
    {QLatin1String("floor"),
     [](long double x) {
         return inInt32Range(std::floor(x));
     }},
}};

constexpr qsizetype LongestFunctionName = 7;

// Case folding of ASCII letters only: other characters never form a name or a number.
QString asciiLower(QStringView text)
{
    QString result(text.size(), Qt::Uninitialized);
    QChar *out = result.data();
    for (QChar c : text)
        *out++ = (c >= u'A' && c <= u'Z') ? QChar(c.unicode() + (u'a' - u'A')) : c;
    return result;
}

// Every run of minus signs keeps one sign when its length is odd and none when it is even,
// which is what deleting "--" pairs until none is left comes to.
QString withoutMinusPairs(QStringView term)
{
    QString result;
    result.reserve(term.size());
    bool pendingMinus = false;
    for (QChar c : term) {
        if (c == u'-') {
            pendingMinus = !pendingMinus;
            continue;
        }
        if (pendingMinus)
            result += u'-';
        pendingMinus = false;
        result += c;
    }
    if (pendingMinus)
        result += u'-';
    return result;
}

const Function *longestFunctionAtStart(QStringView term)
{
    const Function *best = nullptr;
    for (const Function &function : Functions) {
        if (term.startsWith(function.name) && (!best || function.name.size() > best->name.size()))
            best = &function;
    }
    return best;
}

bool constantValue(QStringView term, long double &value)
{
    if (term == u"pi" || term == u"-pi") {
        value = term.startsWith(u'-') ? -std::numbers::pi_v<long double>
                                      : std::numbers::pi_v<long double>;
        return true;
    }
    if (term == u"e" || term == u"-e") {
        value = term.startsWith(u'-') ? -std::numbers::e_v<long double>
                                      : std::numbers::e_v<long double>;
        return true;
    }
    return false;
}

int hexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    return -1;
}

// A 32-bit integer: up to FFFFFFFF, read as two's complement like any 32-bit hexadecimal.
long double hexValue(QStringView digits)
{
    if (digits.isEmpty())
        entryError(InvalidHex);
    std::uint64_t value = 0;
    for (QChar c : digits) {
        const int digit = hexDigit(c);
        if (digit < 0)
            entryError(InvalidHex);
        value = value * 16 + std::uint64_t(digit);
        if (value > 0xFFFFFFFFu)
            entryError(InvalidHex);
    }
    return std::int32_t(std::uint32_t(value));
}

// A constant, a hexadecimal literal or a decimal number.
long double plainOperandValue(QStringView term)
{
    long double value = 0;
    if (constantValue(term, value))
        return value;
    if (term.startsWith(u'$'))
        return hexValue(term.mid(1));
    if (!NumberFormat::ParseFloat(term, value))
        entryError(InvalidCharacters);
    return value;
}

// Intermediate results are carried as text with 18 significant digits. A value so close to the
// largest extended float that its rounded text no longer reads back counts as an overflow.
QString intermediateText(long double value)
{
    const QString text = NumberFormat::G18(checked(value));
    long double check = 0;
    if (!NumberFormat::ParseFloat(QStringView(text), check))
        arithError(Overflow);
    return text;
}

QString truthText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

long double power(long double base, long double exponent)
{
    if (exponent == 0)
        return 1;
    if (base == 0) {
        if (exponent < 0)
            arithError(DivisionByZero);
        return 0;
    }
    return checked(std::pow(base, exponent));
}

QString remainderText(long double left, long double right)
{
    const long double dividend = std::trunc(left);
    const long double divisor = std::trunc(right);
    if (!fitsInt64(dividend) || !fitsInt64(divisor))
        arithError(IntegerOverflow);
    const auto a = std::int64_t(dividend);
    const auto b = std::int64_t(divisor);
    if (b == 0)
        arithError(DivisionByZero);
    // The smallest 64-bit integer divided by -1 does not fit; any remainder by -1 is 0.
    if (b == -1)
        return QStringLiteral("0");
    return QString::number(a % b);
}

// Applies one operator to two operand texts and returns the result as operand text.
QString combine(QChar op, const QString &leftText, const QString &rightText)
{
    const long double left = Evaluator::EvaluateTerm(leftText);
    if (op == u'|') {
        if (left != 0)
            return truthText(true);
        return truthText(Evaluator::EvaluateTerm(rightText) != 0);
    }
    const long double right = Evaluator::EvaluateTerm(rightText);
    switch (op.unicode()) {
    case u'^':
        return intermediateText(power(left, right));
    case u'*':
        return intermediateText(left * right);
    case u'/':
        if (right == 0)
            arithError(DivisionByZero);
        return intermediateText(left / right);
    case u'%':
        return remainderText(left, right);
    case u'&':
        return truthText(left != 0 && right != 0);
    case u'+':
        return intermediateText(left + right);
    case u'-':
        return intermediateText(left - right);
    default: // '='
        return truthText(left == right);
    }
}

struct Expression
{
    std::vector<QString> operands;
    std::vector<QChar> operators;
};

// One precedence level: each of its operators, from left to right, replaces itself and its two
// operands by the result; the other operators are kept for the later levels.
void reduce(Expression &expression, QStringView level)
{
    Expression reduced;
    reduced.operands.push_back(expression.operands.front());
    for (size_t i = 0; i < expression.operators.size(); ++i) {
        const QChar op = expression.operators[i];
        const QString &right = expression.operands[i + 1];
        if (level.contains(op)) {
            reduced.operands.back() = combine(op, reduced.operands.back(), right);
        } else {
            reduced.operators.push_back(op);
            reduced.operands.push_back(right);
        }
    }
    expression = std::move(reduced);
}

QString withoutBlanks(const QString &text)
{
    QString result = text;
    result.remove(u' ');
    result.remove(u'\t');
    return result;
}

// Replaces every innermost parenthesised part by its value, written with 18 significant digits,
// working from the first ")" on. The values join their neighbours as text.
QString withParenthesesEvaluated(const QString &text)
{
    QString result;
    result.reserve(text.size());
    std::vector<qsizetype> openings;
    for (QChar c : text) {
        if (c != u')') {
            if (c == u'(')
                openings.push_back(result.size());
            result += c;
            continue;
        }
        if (openings.empty())
            entryError(UnmatchedParentheses);
        const qsizetype opening = openings.back();
        openings.pop_back();
        const long double value = Evaluator::Evaluate(result.mid(opening + 1));
        result.truncate(opening);
        result += intermediateText(value);
    }
    return result;
}

// A minus is a sign when it starts the text, follows a function name that is all the text before
// it, or follows an operator, an exponent letter or another minus. Otherwise it subtracts.
bool isSign(const QString &text, qsizetype position)
{
    if (position == 0)
        return true;
    if (position <= LongestFunctionName && Evaluator::IsFunctionName(text.left(position)))
        return true;
    return CharactersBeforeSign.contains(text.at(position - 1));
}

Expression split(const QString &text)
{
    Expression expression;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool isOperator = OperatorCharacters.contains(c) || (c == u'-' && !isSign(text, i));
        if (!isOperator)
            continue;
        expression.operands.push_back(text.mid(start, i - start));
        expression.operators.push_back(c);
        start = i + 1;
    }
    if (start < text.size())
        expression.operands.push_back(text.mid(start));
    if (expression.operands.size() != expression.operators.size() + 1)
        entryError(InvalidExpression);
    return expression;
}

} // namespace

long double Evaluator::Evaluate(const QString &text)
{
    if (text.isEmpty())
        entryError(BlankEntry);
    Expression expression = split(withParenthesesEvaluated(withoutBlanks(text)));
    reduce(expression, u"^");
    reduce(expression, u"*/%&");
    reduce(expression, u"+-|");
    reduce(expression, u"=");
    return EvaluateTerm(expression.operands.front());
}

// A term is read from the outside in: function names at its start, each applying to the rest,
// then factorial marks at its end, then a constant, a hexadecimal literal or a number. The values
// are applied from the inside out.
long double Evaluator::EvaluateTerm(const QString &term)
{
    const QString normalized = asciiLower(withoutMinusPairs(term));
    QStringView rest(normalized);
    long double value = 0;
    std::vector<const Function *> functions;
    while (!constantValue(rest, value)) {
        const Function *function = longestFunctionAtStart(rest);
        if (!function)
            break;
        functions.push_back(function);
        rest = rest.mid(function->name.size());
    }
    int factorials = 0;
    while (!constantValue(rest, value) && rest.endsWith(u'!')) {
        ++factorials;
        rest.chop(1);
    }
    value = plainOperandValue(rest);
    for (; factorials > 0; --factorials)
        value = Factorial(value);
    for (auto function = functions.rbegin(); function != functions.rend(); ++function)
        value = checked((*function)->apply(value));
    return value;
}

bool Evaluator::IsFunctionName(const QString &text)
{
    if (text == QLatin1String("!") || text == QLatin1String("$"))
        return true;
    const QString lower = asciiLower(text);
    for (const Function &function : Functions) {
        if (lower == function.name)
            return true;
    }
    return false;
}

long double Evaluator::Factorial(long double x)
{
    if (!(std::floor(x) == x))
        entryError(FactorialOfFraction);
    const long double n = std::fabs(x);
    if (n > LargestFactorialArgument)
        arithError(Overflow);
    long double product = 1;
    for (long double k = n; k > 1; k -= 1)
        product *= k;
    return checked(x < 0 ? -product : product);
}

} // namespace tremola
