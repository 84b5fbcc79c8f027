#pragma once

#include <QString>

namespace tremola {

// Reads every typed number: a plain number or a small formula such as "2*pi*12.5".
// Entry errors raise EAssignError ("Entry could not be evaluated:" ...), arithmetic faults
// raise EArithError.
class Evaluator
{
public:
    static long double Evaluate(const QString &text);
    static long double EvaluateTerm(const QString &term);
    static bool IsFunctionName(const QString &text);
    static long double Factorial(long double x);
};

} // namespace tremola
