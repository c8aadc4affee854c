// A layer whose sources are still to come.
