#include "evaluator.h"

#include "numberformat.h"
#include "terrors.h"

namespace tremola {

// Placeholder until the full evaluator lands: plain numbers only.
long double Evaluator::Evaluate(const QString &text)
{
    return EvaluateTerm(text);
}

long double Evaluator::EvaluateTerm(const QString &term)
{
    long double value = 0;
    if (!NumberFormat::ParseFloat(QStringView(term), value))
        throw EAssignError(
            QStringLiteral("Entry could not be evaluated:\rinvalid character(s) in expression"));
    return value;
}

bool Evaluator::IsFunctionName(const QString &)
{
    return false;
}

long double Evaluator::Factorial(long double x)
{
    return x;
}

} // namespace tremola
