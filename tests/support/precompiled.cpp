// Only there to carry the tests' precompiled Qt headers.
